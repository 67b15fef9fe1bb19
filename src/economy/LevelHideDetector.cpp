/*
 * Each update measures the player's distance from this object and tells the parent chunk to hide
 * or show its view when the answer changes.
 */
#include "economy/LevelHideDetector.h"

#include "core/PlayerData.h"
#include "economy/LevelChunk.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/fps/FpsCharacter.h"

namespace islands {

LevelChunk* LevelHideDetector::Level() {
    if (!_level) _level = GetObject().GetComponentInParent<LevelChunk>();
    return _level;
}

void LevelHideDetector::Update() {
    LevelChunk* level = Level();
    FpsCharacter* player = FpsCharacter::LocalPlayer();
    // Chunks above the stored level are skipped, leaving those still waiting untouched.
    if (!level || !player || level->LevelIndex() > PlayerData::Level()) return;
    const bool hide =
        glm::distance(player->Position(), GetTransform().Position()) > PlayerMaxDistance;
    // _shown starts at -1, so the first comparison cannot match and HideView is called.
    if (_shown == (hide ? 0 : 1)) return;
    _shown = hide ? 0 : 1;
    level->HideView(hide);
}

ISLANDS_REGISTER_COMPONENT(LevelHideDetector)

}  // namespace islands
