/*
 * Registers SpawnPoint with the component registry; the class adds no behaviour.
 */
#include "platform/fps/SpawnPoint.h"

#include "platform/core/ComponentRegistry.h"

namespace islands {

ISLANDS_REGISTER_COMPONENT(SpawnPoint)

}  // namespace islands
