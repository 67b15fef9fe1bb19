/*
 * Checks the planner's two answers to a stocktake: MakePlan, which says whether to feed the
 * factory, whether to wait for it and what to harvest, and Feedings, which lists what goes into
 * the factory. Both tests run a table of cases, mostly built by Stock, and SCOPED_TRACE names the
 * case that fails. The order of the demands matters in both tables.
 */
#include "autopilot/Planner.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace islands {
namespace {

using R = ResourceType;

// Wood makes planks and stone makes bricks, as the island's factory does.
Stocktake Stock(std::vector<Stocktake::Demand> demands, std::map<R, int> held,
                int planksInTheMaking = 0, int bricksInTheMaking = 0) {
    Stocktake stock;
    stock.demands = std::move(demands);
    stock.held = std::move(held);
    // The cases count one unit of raw material for one of product: 5 missing planks call for 5
    // wood.
    stock.conversions = {{R::Wood, R::Planks, planksInTheMaking},
                         {R::Stone, R::Bricks, bricksInTheMaking}};
    return stock;
}

TEST(AutopilotPlanner, FindsWhatIsMissingFromTheReceiverAndTheFactory) {
    struct Case {
        const char* what;
        Stocktake stock;
        bool feedFactory;
        bool waitForFactory;
        // Empty when there is nothing to gather, and harvestUnits is then 0.
        std::optional<R> harvest;
        int harvestUnits;
    };
    // Feeding is expected only when the spare raw material covers the whole need. With 5 wood held
    // and 4 owed to the receiver, 1 is spare for 3 planks, so the plan harvests 2 more and does
    // not feed. Units in the making count first: of 5 planks 2 are on the way, 1 wood is held, and
    // 2 wood remain to be harvested.
    const Case cases[] = {
        {"nothing held: the first raw material asked for",
         Stock({{R::Wood, 10}, {R::Stone, 4}}, {}), false, false, R::Wood, 10},
        {"part held: only the rest", Stock({{R::Wood, 10}}, {{R::Wood, 7}}), false, false, R::Wood,
         3},
        {"the first line held: the next one", Stock({{R::Wood, 3}, {R::Stone, 4}}, {{R::Wood, 3}}),
         false, false, R::Stone, 4},
        {"all held: nothing to get, deliver", Stock({{R::Wood, 3}}, {{R::Wood, 5}}), false, false,
         std::nullopt, 0},
        {"a product with no raw material: its raw material", Stock({{R::Planks, 5}}, {}), false,
         false, R::Wood, 5},
        {"the factory's raw material before an earlier raw line",
         Stock({{R::Stone, 4}, {R::Planks, 3}}, {}), false, false, R::Wood, 3},
        {"raw material to spare beyond the receiver's own line: feed",
         Stock({{R::Wood, 2}, {R::Planks, 5}}, {{R::Wood, 8}}), true, false, std::nullopt, 0},
        {"exactly enough to spare: feed", Stock({{R::Wood, 2}, {R::Planks, 5}}, {{R::Wood, 7}}),
         true, false, std::nullopt, 0},
        {"the receiver's own line keeps its share",
         Stock({{R::Wood, 4}, {R::Planks, 3}}, {{R::Wood, 5}}), false, false, R::Wood, 2},
        {"all of it in the making: wait", Stock({{R::Planks, 5}}, {}, 5), false, true, std::nullopt,
         0},
        {"part in the making: wait and get the rest", Stock({{R::Planks, 5}}, {{R::Wood, 1}}, 2),
         false, true, R::Wood, 2},
        {"the product already held: nothing", Stock({{R::Planks, 5}}, {{R::Planks, 5}}), false,
         false, std::nullopt, 0},
        {"two products: feed one, get the other's raw material",
         Stock({{R::Planks, 2}, {R::Bricks, 3}}, {{R::Wood, 2}, {R::Stone, 1}}), true, false,
         R::Stone, 2},
        {"no factory: a product is harvested as it is",
         [] {
             // Built without conversions, so nothing leads from planks back to wood and the planks
             // themselves are the harvest.
             Stocktake s;
             s.demands = {{R::Planks, 2}};
             return s;
         }(),
         false, false, R::Planks, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Planner::Plan plan = Planner::MakePlan(c.stock);
        // All four fields are compared because they are not exclusive: a plan can feed or wait and
        // still name a harvest.
        EXPECT_EQ(plan.feedFactory, c.feedFactory);
        EXPECT_EQ(plan.waitForFactory, c.waitForFactory);
        EXPECT_EQ(plan.harvest, c.harvest);
        EXPECT_EQ(plan.harvestUnits, c.harvestUnits);
    }
}

TEST(AutopilotPlanner, FeedsTheFactoryOnlyWhatTheReceiverSpares) {
    struct Case {
        const char* what;
        Stocktake stock;
        std::vector<std::pair<R, int>> feedings;
    };
    // The amount is the product still missing, less what is in the making, capped by the spare raw
    // material: for 5 planks, 9 wood gives 5 and 3 wood gives 3. Unlike the feed flag in the plan,
    // a part amount counts here.
    const Case cases[] = {
        {"all that is needed", Stock({{R::Planks, 5}}, {{R::Wood, 9}}), {{R::Wood, 5}}},
        {"less than needed when that is all",
         Stock({{R::Planks, 5}}, {{R::Wood, 3}}),
         {{R::Wood, 3}}},
        {"none of the receiver's own share",
         Stock({{R::Wood, 4}, {R::Planks, 5}}, {{R::Wood, 4}}),
         {}},
        {"none of what is already in the making", Stock({{R::Planks, 5}}, {{R::Wood, 9}}, 5), {}},
        {"both products in the receiver's order",
         Stock({{R::Bricks, 2}, {R::Planks, 3}}, {{R::Wood, 9}, {R::Stone, 9}}),
         {{R::Stone, 2}, {R::Wood, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::pair<R, int>> feedings;
        for (const Planner::Feeding& f : Planner::Feedings(c.stock))
            feedings.emplace_back(f.source, f.units);
        // Compared as an ordered list, so an extra, missing or reordered feeding fails the case.
        EXPECT_EQ(feedings, c.feedings);
    }
}

}  // namespace
}  // namespace islands
