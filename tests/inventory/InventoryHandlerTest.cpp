/*
 * Follows one plain inventory handler through changes, a save and the direct setters, watching the
 * record, its announcements and the settings store.
 */
#include "inventory/InventoryHandler.h"

#include "InventoryTestScene.h"
#include "inventory/InventoryItemData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace islands {
namespace {

using test::TestWorld;

TEST(InventoryHandler, ChangesTheRecordAndStoresOnlyWhenSaved) {
    TestWorld w;
    w.GetEngine().GetSettings().SetInt("InventoryItemAmount_AidKit", 1);
    ASSERT_TRUE(test::LoadInventoryScene(w)) << w.ContentError();
    auto* aid = w.Find<InventoryHandler>("Inventory/Aid");
    std::vector<std::pair<int, int>> events;
    aid->ItemData()->AmountChangedEvent.Subscribe([&](int a, int c) { events.emplace_back(a, c); });
    // 1 + 3 = 4 is cut to the capacity of 2, and announced once with that clamped amount.
    aid->SetAmount(aid->ItemData()->Amount() + 3);
    EXPECT_THAT(events, ::testing::ElementsAre(std::pair(2, 2)));
    aid->Decrement();
    aid->Decrement();
    // The third step starts from 0 and has to stay there. At -1 the Increment() below would only
    // get back to 0, not to 1.
    aid->Decrement();
    EXPECT_EQ(aid->ItemData()->Amount(), 0);
    aid->Increment();
    EXPECT_EQ(w.GetEngine().GetSettings().GetInt("InventoryItemAmount_AidKit"), 1)
        << "not saved yet";
    aid->SaveData();
    EXPECT_EQ(w.GetEngine().GetSettings().GetInt("InventoryItemAmount_AidKit"), 1);
    aid->SetAmountDirectly(2);
    aid->AddAmountDirectly(1);
    EXPECT_EQ(aid->ItemData()->Amount(), 1) << "a plain handler keeps nothing else in step";
}

}  // namespace
}  // namespace islands
