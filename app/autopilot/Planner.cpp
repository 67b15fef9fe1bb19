/*
 * Turns a stocktake into decisions in two stages. FactoryNeeds nets each demand against what is
 * held and already converting; MakePlan and Feedings both start from that list and spare raw
 * material by the same rule, so they agree on what may be fed.
 */
#include "Planner.h"

#include <algorithm>

namespace islands {

std::vector<Planner::FactoryNeed> Planner::FactoryNeeds(const Stocktake& stock) {
    std::vector<FactoryNeed> needs;
    for (const Stocktake::Demand& demand : stock.demands) {
        const int left = demand.left - stock.Held(demand.material);
        if (left <= 0) continue;
        for (const Stocktake::Conversion& c : stock.conversions) {
            if (c.target != demand.material) continue;
            // With 10 wanted, 2 held and 3 converting, left is 8: feed 5 more and wait for 3.
            needs.push_back({c.source, demand.material, std::max(0, left - c.leftToConvert),
                             std::min(left, c.leftToConvert)});
        }
    }
    return needs;
}

Planner::Plan Planner::MakePlan(const Stocktake& stock) {
    Plan plan;
    plan.factoryNeeds = FactoryNeeds(stock);
    // The factory's products come from raw material fed in first: held beyond what the
    // receiver asks of it, it goes in; short of that, it is harvested.
    for (const FactoryNeed& need : plan.factoryNeeds) {
        if (need.waiting > 0) plan.waitForFactory = true;
        if (need.feed <= 0) continue;
        // Negative when the receiver asks for more of the raw material than is held. With 2 held,
        // 3 asked and 5 to feed, spare is -1 and the harvest is 6, covering both.
        const int spare = stock.Held(need.source) - stock.RawLeft(need.source);
        if (spare >= need.feed) {
            plan.feedFactory = true;
        } else if (!plan.harvest) {
            plan.harvest = need.source;
            plan.harvestUnits = need.feed - spare;
        }
    }
    // A raw material shortage comes before demands that are harvested directly.
    if (plan.harvest) return plan;
    for (const Stocktake::Demand& demand : stock.demands) {
        const bool made = std::ranges::any_of(
            plan.factoryNeeds, [&](const FactoryNeed& n) { return n.target == demand.material; });
        const int held = stock.Held(demand.material);
        if (!made && demand.left > held) {
            plan.harvest = demand.material;
            plan.harvestUnits = demand.left - held;
            break;
        }
    }
    return plan;
}

std::vector<Planner::Feeding> Planner::Feedings(const Stocktake& stock) {
    std::vector<Feeding> feedings;
    for (const FactoryNeed& need : FactoryNeeds(stock)) {
        const int spare = stock.Held(need.source) - stock.RawLeft(need.source);
        // Feeds what can be spared even if it falls short of the need; zero or less adds no entry.
        const int units = std::min(need.feed, spare);
        if (units > 0) feedings.push_back({need.source, units});
    }
    return feedings;
}

}  // namespace islands
