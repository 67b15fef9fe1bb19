/*
 * Connects a placed checkpoint to CheckpointManager: Awake registers it under its index, Activate
 * asks for it to become current, and the manager calls back SetSpawn when it picks this one.
 */
#include "core/MyCheckpoint.h"

#include "core/CheckpointManager.h"
#include "core/MySpawnpointHandler.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"

namespace islands {

void MyCheckpoint::Describe(Fields& f) {
    f.Field("_index", _index, Fields::Range::NonNegative());
    f.Operation("Activate", [this] { Activate(); });
}

void MyCheckpoint::Awake() {
    CheckpointManager::RegisterCheckpoint(*this);
}

void MyCheckpoint::Activate() {
    CheckpointManager::SetAsCurrent(*this);
}

void MyCheckpoint::SetSpawn(MySpawnpointHandler& spawn) const {
    const Transform& from = GetTransform();
    // Copies the pose once; moving the checkpoint afterwards does not carry the spawn object
    // along.
    spawn.GetTransform().SetPositionAndRotation(from.Position(), from.Rotation());
}

ISLANDS_REGISTER_COMPONENT(MyCheckpoint)

}  // namespace islands
