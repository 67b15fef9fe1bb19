/*
 * Checks an ammunition pool in its two modes: keeping its own count, or drawing from an item whose
 * quantity then is the count. The fixture loads a pool with 4 rounds and a separate box of 20, and
 * records each announced count in `counts`.
 */
#include "platform/fps/SharedAmmoPool.h"

#include "platform/fps/FpsItem.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace islands {
namespace {

using test::TestWorld;
using ::testing::ElementsAre;

class SharedAmmoPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.File("scenes/S.json", R"({"objects": [
            {"name": "Shotgun", "components": [{"type": "SharedAmmoPool", "_printableName": "Shells", "_ammo": 4}]},
            {"name": "Box", "components": [{"type": "FpsItem", "_identifier": 12, "_quantity": 20}]}]})");
        ASSERT_TRUE(w.LoadContent()) << w.ContentError();
        ASSERT_TRUE(w.LoadScene("S"));
        pool = w.Find<SharedAmmoPool>("Shotgun");
        box = w.Find<FpsItem>("Box");
        pool->CurrentAmmoChangedEvent.Subscribe([this](int n) { counts.push_back(n); });
    }
    TestWorld w;
    SharedAmmoPool* pool = nullptr;
    FpsItem* box = nullptr;
    std::vector<int> counts;
};

TEST_F(SharedAmmoPoolTest, KeepsItsOwnCountAndNeverGoesBelowZero) {
    EXPECT_EQ(pool->PrintableName(), "Shells");
    pool->Add(3);
    EXPECT_EQ(pool->Remove(5), 5);
    // The count runs 4 + 3 = 7, then 7 - 5 = 2, so this call can hand out just 2. Removing from an
    // empty pool and adding -1 announce nothing.
    EXPECT_EQ(pool->Remove(5), 2);
    EXPECT_EQ(pool->Remove(1), 0);
    pool->Add(-1);
    EXPECT_EQ(pool->CurrentAmmo(), 0);
    EXPECT_THAT(counts, ElementsAre(7, 2, 0));
    EXPECT_TRUE(Log::Contains("cannot add -1 rounds"));
}

TEST_F(SharedAmmoPoolTest, DrawingFromAnItemMakesItsQuantityTheCount) {
    pool->SetAmmoItem(box);
    EXPECT_EQ(pool->CurrentAmmo(), 20);
    pool->Add(5);
    EXPECT_EQ(box->Quantity(), 25);
    EXPECT_EQ(pool->Remove(10), 10);
    box->SetQuantity(3);  // another weapon drawing from the same item fired
    EXPECT_EQ(pool->CurrentAmmo(), 3);
    EXPECT_THAT(counts, ElementsAre(20, 25, 15, 3));
}

TEST_F(SharedAmmoPoolTest, LetsGoOfAnItemThatIsReplacedOrDestroyed) {
    pool->SetAmmoItem(box);
    pool->SetAmmoItem(nullptr);
    box->SetQuantity(1);
    // The pool's own 4 rounds were kept while it drew from the box, and the box's new quantity no
    // longer reaches it.
    EXPECT_EQ(pool->CurrentAmmo(), 4);
    pool->SetAmmoItem(box);
    w.GetEngine().DestroyImmediate(&box->GetObject());
    EXPECT_EQ(pool->AmmoItem(), nullptr);
    EXPECT_EQ(pool->CurrentAmmo(), 4);
    // The entries are attaching at 20, detaching to 4 and attaching again at 1. The fall back to 4
    // after the destruction is not announced.
    EXPECT_THAT(counts, ElementsAre(20, 4, 1));
}

}  // namespace
}  // namespace islands
