#include "core/MySpawnpointHandler.h"

#include "core/CheckpointManager.h"
#include "platform/core/ComponentRegistry.h"

namespace islands {

void MySpawnpointHandler::Awake() {
    CheckpointManager::RegisterSpawnHandler(*this);
}

ISLANDS_REGISTER_COMPONENT(MySpawnpointHandler)

}  // namespace islands
