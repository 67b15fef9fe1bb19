/*
 * Checks the record of a single item without any scene: an assigned amount is clamped to the range
 * from 0 to the capacity and announced, while an amount given at construction is taken as it is.
 */
#include "inventory/InventoryItemData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace islands {
namespace {

using ::testing::ElementsAre;

TEST(InventoryItemData, EveryAssignmentIsClampedAndAnnounced) {
    struct Case {
        int capacity, start, set, stored;
    };
    const Case cases[] = {
        {2, 1, 1 + 3, 2},  // three kits added to one
        {2, 1, 1, 1},      // the same amount again is still announced
        {35, 7, -4, 0},    // never below zero
        {35, 7, 20, 20},
    };
    for (const Case& c : cases) {
        // A new record for each case, observed only after it is built, so the list holds nothing
        // but the assignment.
        InventoryItemData data(InventoryItem::AidKit, c.capacity, c.start);
        std::vector<std::pair<int, int>> events;
        data.AmountChangedEvent.Subscribe(
            [&](int amount, int capacity) { events.emplace_back(amount, capacity); });
        data.SetAmount(c.set);
        EXPECT_EQ(data.Amount(), c.stored) << "set " << c.set;
        EXPECT_THAT(events, ElementsAre(std::pair(c.stored, c.capacity))) << "set " << c.set;
    }
}

TEST(InventoryItemData, FullnessFollowsTheAmountEvenOutOfRangeUntilAssigned) {
    InventoryItemData data(InventoryItem::ShotgunAmmo, 35, 40);  // stored over the capacity
    EXPECT_EQ(data.Amount(), 40);
    EXPECT_TRUE(data.IsFull());
    // 35 - 40 = -5: the room left turns negative while the amount is over the capacity.
    EXPECT_EQ(data.ToFull(), -5);
    // Assigning the amount to itself is enough to bring it back into range.
    data.SetAmount(data.Amount());
    EXPECT_EQ(data.Amount(), 35);
    data.SetAmount(30);
    EXPECT_FALSE(data.IsFull());
    EXPECT_EQ(data.ToFull(), 5);
}

}  // namespace
}  // namespace islands
