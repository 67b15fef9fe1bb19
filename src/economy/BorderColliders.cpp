/*
 * Switches its object off once the player may pass: at once in Start if the stored level is
 * already beyond it, otherwise when a later chunk reports ready.
 */
#include "economy/BorderColliders.h"

#include "core/PlayerData.h"
#include "economy/LevelChunk.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"

namespace islands {

void BorderColliders::Describe(Fields& f) {
    f.Field("_levelIndex", _levelIndex, Fields::Range::NonNegative());
}

void BorderColliders::Start() {
    if (_levelIndex < PlayerData::Level()) {
        GetObject().SetActive(false);
        return;
    }
    // Waits for the chunk to finish rising, not for the level to change: a wall of index 2 stands
    // at level 2 and goes when chunk 3 is ready.
    _subscription =
        LevelChunk::LevelReadyEvent().SubscribeScoped(LifeToken(), [this](int levelIndex) {
            if (_levelIndex >= levelIndex) return;
            _subscription.Reset();
            GetObject().SetActive(false);
        });
}

ISLANDS_REGISTER_COMPONENT(BorderColliders)

}  // namespace islands
