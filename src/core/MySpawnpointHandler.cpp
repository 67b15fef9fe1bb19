/*
 * Remembers the spawn object's original pose and hands the object to CheckpointManager.
 */
#include "core/MySpawnpointHandler.h"

#include "core/CheckpointManager.h"
#include "platform/core/ComponentRegistry.h"

namespace islands {

void MySpawnpointHandler::Awake() {
    // Saved before registering, because registration may move the object or reset it at once.
    _authoredPosition = GetTransform().Position();
    _authoredRotation = GetTransform().Rotation();
    CheckpointManager::RegisterSpawnHandler(*this);
}

void MySpawnpointHandler::ResetToAuthoredPose() {
    GetTransform().SetPositionAndRotation(_authoredPosition, _authoredRotation);
}

ISLANDS_REGISTER_COMPONENT(MySpawnpointHandler)

}  // namespace islands
