#include "harvesting/PowerupController.h"

#include "platform/ComponentRegistry.h"

namespace islands {

ISLANDS_REGISTER_COMPONENT(PowerupController)

}  // namespace islands
