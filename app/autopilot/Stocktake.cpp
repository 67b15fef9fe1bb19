/*
 * Answers the planner's two lookups, units held and units asked for, with zero for a material not
 * listed.
 */
#include "Stocktake.h"

namespace islands {

int Stocktake::Held(ResourceType material) const {
    const auto found = held.find(material);
    return found == held.end() ? 0 : found->second;
}

int Stocktake::RawLeft(ResourceType material) const {
    for (const Demand& demand : demands) {
        if (demand.material == material) return demand.left;
    }
    return 0;
}

}  // namespace islands
