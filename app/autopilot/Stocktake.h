#pragma once

#include "economy/ResourceType.h"

#include <map>
#include <vector>

namespace islands {

/// What the current receiver and the factory show, reduced to numbers: the planner's input.
struct Stocktake {
    struct Demand {
        ResourceType material = ResourceType::Wood;
        int left = 0;  // units the receiver still asks for
    };
    struct Conversion {
        ResourceType source = ResourceType::Wood;
        ResourceType target = ResourceType::Planks;
        int leftToConvert = 0;  // units fed in and not yet made
    };
    std::vector<Demand> demands;          // in the receiver's order
    std::vector<Conversion> conversions;  // in the factory's order
    std::map<ResourceType, int> held;     // what the HUD counts; absent is none

    int Held(ResourceType material) const;
    /// What the receiver itself asks of a material (its first line of it), 0 if nothing.
    int RawLeft(ResourceType material) const;
};

}  // namespace islands
