/*
 * Polls the interface for the epilogue panel, keeping the game time of its first showing and
 * whether it has finished.
 */
#include "EpilogueWatch.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "ui/EpiloguePanel.h"
#include "ui/ManagerUI.h"

namespace islands {

void EpilogueWatch::Look(const Engine& engine) {
    const ManagerUI* ui = ManagerUI::Instance();
    const Object* panel = ui ? ui->Panel(UiPanel::Epilogue) : nullptr;
    // While the panel is hidden, both results keep their last values.
    if (!panel || !panel->ActiveInHierarchy()) return;
    if (_shownAt < 0.0) _shownAt = engine.GetTime().GameTime();
    const auto* epilogue = panel->GetComponent<EpiloguePanel>();
    _told = epilogue && epilogue->IsFinished();
}

}  // namespace islands
