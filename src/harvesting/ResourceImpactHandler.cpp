/*
 * Turns a hit that carries no power into a HitEvent of infinite power.
 */
#include "harvesting/ResourceImpactHandler.h"

#include "platform/core/ComponentRegistry.h"

#include <limits>

namespace islands {

void ResourceImpactHandler::OnHit() {
    OnHit(std::numeric_limits<float>::infinity());
}

ISLANDS_REGISTER_COMPONENT(ResourceImpactHandler)

}  // namespace islands
