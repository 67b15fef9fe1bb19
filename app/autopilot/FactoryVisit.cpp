/*
 * Works the open panel over many calls with at most one click in each: the start overlay first,
 * then one feeding, then the close button. Every path returns true, so the visit holds the player
 * for as long as the caller finds the panel open.
 */
#include "FactoryVisit.h"

#include "Hands.h"
#include "Knowledge.h"
#include "Planner.h"
#include "ScenePaths.h"
#include "economy/LevelChunk.h"
#include "platform/core/Object.h"

namespace islands {

bool FactoryVisit::Use(Object& panel) {
    if (!_hands->PanelClickDue()) return true;
    *_activity = "feeding the factory";
    if (Object* overlay = panel.Find(AutopilotPaths::FactoryActivate);
        overlay && overlay->ActiveSelf()) {
        if (Object* button = panel.Find(AutopilotPaths::FactoryActivateButton))
            _hands->Click(*button);
        return true;
    }
    if (Receiver* receiver = LevelChunk::CurrentReceiver(); receiver && !_done) {
        for (const Planner::Feeding& feeding : Planner::Feedings(Knowledge::TakeStock(*receiver))) {
            // A feeding of 12 units passes true here and one of 9 passes false. If its button is
            // not found, the next feeding is tried.
            const std::string add =
                AutopilotPaths::FactoryAdd(Knowledge::NameOf(feeding.source), feeding.units >= 10);
            if (Object* button = panel.Find(add)) {
                _hands->Click(*button);
                return true;
            }
        }
    }
    // Stays set until Expect(), so later calls go straight to closing.
    _done = true;
    if (Object* close = panel.Find(AutopilotPaths::Close)) _hands->Click(*close);
    return true;
}

}  // namespace islands
