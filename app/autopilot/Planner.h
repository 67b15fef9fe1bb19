#pragma once

#include "Stocktake.h"
#include "economy/ResourceType.h"

#include <optional>
#include <vector>

namespace islands {

/// From what the receiver still wants and what the factory is making to what is missing:
/// which raw material to feed the factory, which to harvest and how much, and whether
/// delivering waits on the factory. Pure: the same stocktake gives the same plan.
class Planner {
public:
    /// A refined material the receiver wants beyond what is held or being made.
    struct FactoryNeed {
        ResourceType source = ResourceType::Wood;
        ResourceType target = ResourceType::Planks;
        int feed = 0;     // raw units still to put in
        int waiting = 0;  // refined units still to come out
    };
    struct Plan {
        std::vector<FactoryNeed> factoryNeeds;
        bool feedFactory = false;             // enough raw material is held to feed it now
        bool waitForFactory = false;          // something the receiver wants is still being made
        std::optional<ResourceType> harvest;  // the material to go and get
        int harvestUnits = 0;                 // units of it still to get
    };
    /// One click's worth of feeding at the factory's panel: a raw material and how many
    /// spare units of it to put in.
    struct Feeding {
        ResourceType source = ResourceType::Wood;
        int units = 0;
    };

    static std::vector<FactoryNeed> FactoryNeeds(const Stocktake& stock);
    static Plan MakePlan(const Stocktake& stock);
    /// What to put into the factory, in the order of the needs; only what the receiver does
    /// not itself ask for is spared.
    static std::vector<Feeding> Feedings(const Stocktake& stock);
};

}  // namespace islands
