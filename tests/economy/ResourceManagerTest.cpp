#include "economy/ResourceManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <climits>

namespace islands {
namespace {

struct ResourceManagerTest : ::testing::Test {
    test::TestWorld w;
    SettingsStore& store = w.GetEngine().GetSettings();
    int changes = 0;

    ResourceManager& Make() {
        auto* rm = w.Create("Resources")->AddComponent<ResourceManager>();
        rm->SubscribeResourcesCountChanged(rm->LifeToken(), [this] { ++changes; });
        return *rm;
    }
};

TEST_F(ResourceManagerTest, ReadsHoldingsAtCreationAndRegistersItself) {
    store.SetInt("PlayerResourceOre", 12);
    ResourceManager& rm = Make();
    EXPECT_EQ(ResourceManager::Instance(), &rm);
    EXPECT_EQ(rm.GetResourceCount(ResourceType::Ore), 12);
    EXPECT_EQ(rm.GetResourceCount(ResourceType::Money), 0);
    w.GetEngine().DestroyImmediate(&rm.GetObject());
    EXPECT_EQ(ResourceManager::Instance(), nullptr);
}

TEST_F(ResourceManagerTest, AddStoresAtOnceFloorsAtZeroAndSaturates) {
    ResourceManager& rm = Make();
    const auto saves = store.SaveCount();
    rm.AddResource(ResourceType::Wood, 0);
    EXPECT_EQ(store.SaveCount(), saves);
    EXPECT_EQ(changes, 0) << "a zero change is no change";

    rm.AddResource(ResourceType::Stone, 20);
    rm.AddResource(ResourceType::Stone, -50);
    EXPECT_EQ(store.GetInt("PlayerResourceStone", -1), 0);
    EXPECT_EQ(changes, 2);

    rm.AddResource(ResourceType::Money, INT_MAX - 5);
    rm.AddResource(ResourceType::Money, 100);
    EXPECT_EQ(rm.GetResourceCount(ResourceType::Money), INT_MAX) << "no wrap to a negative holding";
    EXPECT_EQ(store.GetInt("PlayerResourceMoney"), INT_MAX);
}

TEST_F(ResourceManagerTest, DeathTakesTheRoundedUpShareOfEveryHoldingAndAnnouncesOnce) {
    store.SetInt("PlayerResourceWood", 9);
    store.SetInt("PlayerResourceMoney", 100);
    store.SetInt("PlayerResourceStone", 25);
    store.SetInt("PlayerResourceOre", 1);
    store.SetInt("ReceiverResourceWood", 4);
    ResourceManager& rm = Make();
    rm.OnDeath();
    EXPECT_EQ(rm.GetResourceCount(ResourceType::Wood), 8);
    EXPECT_EQ(rm.GetResourceCount(ResourceType::Money), 90);
    EXPECT_EQ(rm.GetResourceCount(ResourceType::Stone), 22);
    EXPECT_EQ(rm.GetResourceCount(ResourceType::Ore), 0);
    EXPECT_EQ(rm.GetResourceCount(ResourceType::Planks), 0);
    EXPECT_EQ(store.GetInt("PlayerResourceStone"), 22);
    EXPECT_EQ(store.GetInt("ReceiverResourceWood"), 4) << "deliveries survive death";
    EXPECT_EQ(changes, 1);
}

TEST_F(ResourceManagerTest, CurrentReceiverDeliveriesRoundTrip) {
    store.SetInt("ReceiverResourceStone", 12);
    store.SetInt("ReceiverResourceMoney", 3);
    ResourceManager& rm = Make();
    EXPECT_EQ(rm.LoadCurrentReceiver(),
              (std::vector<Resource>{{ResourceType::Stone, 12}, {ResourceType::Money, 3}}));
    Resource need(ResourceType::Ore, 20);
    ResourcePair pair(need);
    pair.SetHasCount(7);
    rm.SaveCurrentReceiverResource(pair);
    EXPECT_EQ(store.GetInt("ReceiverResourceOre"), 7);
    rm.ClearCurrentReceiver();
    EXPECT_TRUE(rm.LoadCurrentReceiver().empty());
    EXPECT_TRUE(store.HasKey("ReceiverResourceIngot")) << "all seven keys are written as 0";
}

TEST(ResourcePair, BalanceAndLeft) {
    struct Case {
        int has, need, balance, left;
    };
    for (Case c :
         {Case{30, 20, 10, 0}, Case{5, 20, -15, 15}, Case{0, 0, 0, 0}, Case{20, 20, 0, 0}}) {
        Resource need(ResourceType::Wood, c.need);
        ResourcePair p(need);
        p.SetHasCount(c.has);
        EXPECT_EQ(p.Balance(), c.balance);
        EXPECT_EQ(p.Left(), c.left);
    }
}

TEST(ResourceManagerStatic, ActiveMaterialsAreWoodStonePlanksMoney) {
    EXPECT_EQ(ResourceManager::GetActiveMaterialsList(),
              (std::vector<ResourceType>{ResourceType::Wood, ResourceType::Stone,
                                         ResourceType::Planks, ResourceType::Money}));
}

}  // namespace
}  // namespace islands
