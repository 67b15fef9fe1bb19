#include "harvesting/PowerupController.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/content/Fields.h"

namespace islands {

void PowerupController::Describe(Fields& f) {
    f.Field("_rayPowerRatio", _rayPowerRatio);
    f.Field("_rayDistanceRatio", _rayDistanceRatio);
}

ISLANDS_REGISTER_COMPONENT(PowerupController)

}  // namespace islands
