/*
 * Exercises the player's resource ledger against a settings store: holdings are read from the
 * store when the component is created, and changes go back to it under a key per resource type.
 * The tests therefore seed the store before creating a ledger, then compare the ledger's own
 * counts with what the store holds. A counter of change events shows how often listeners are told,
 * and the store's save count shows how often a commit succeeded. The test of a failing commit
 * replaces the store with one backed by a real database file and reads that file through a
 * separate connection.
 */
#include "ScratchFolder.h"
#include "core/DeathHandler.h"
#include "core/GameController.h"
#include "economy/ResourceManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <climits>

namespace islands {
namespace {

struct ResourceManagerTest : ::testing::Test {
    // The world has to be declared before the store, because members initialise in declaration
    // order and the reference below is taken from the world's engine.
    test::TestWorld w;
    SettingsStore& store = w.GetEngine().GetSettings();
    int changes = 0;

    // The subscription is made after the component is added, so anything announced during creation
    // is not counted. It adds to the fixture's one counter, so two ledgers made in the same test
    // would share it.
    ResourceManager& Make() {
        auto* rm = w.Create("Resources")->AddComponent<ResourceManager>();
        rm->ResourcesCountChangedEvent().Subscribe(rm->LifeToken(), [this] { ++changes; });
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
    // With nothing seeded, the holdings start from zero, which the sums below rely on.
    ResourceManager& rm = Make();
    const auto saves = store.SaveCount();
    rm.AddResource(ResourceType::Wood, 0);
    EXPECT_EQ(store.SaveCount(), saves);
    EXPECT_EQ(changes, 0) << "a zero change is no change";

    // 20 - 50 would be -30, so the holding stops at 0. The floored removal still counts as a
    // change, which makes two announcements. The -1 default in the lookup tells a stored 0 apart
    // from a key that was never written.
    rm.AddResource(ResourceType::Stone, 20);
    rm.AddResource(ResourceType::Stone, -50);
    EXPECT_EQ(store.GetInt("PlayerResourceStone", -1), 0);
    EXPECT_EQ(changes, 2);

    // The second addition would pass INT_MAX by 95, which is signed overflow in plain int
    // arithmetic; the ledger has to clamp before storing.
    rm.AddResource(ResourceType::Money, INT_MAX - 5);
    rm.AddResource(ResourceType::Money, 100);
    EXPECT_EQ(rm.GetResourceCount(ResourceType::Money), INT_MAX) << "no wrap to a negative holding";
    EXPECT_EQ(store.GetInt("PlayerResourceMoney"), INT_MAX);
}

TEST_F(ResourceManagerTest, DeathTakesTheRoundedUpShareOfEveryHoldingAndAnnouncesOnce) {
    // The share is a tenth rounded up: 9 loses 1 (0.9), 100 loses 10, 25 loses 3 (2.5), and a
    // single ore loses 1 and is gone. Planks are unseeded, so they stay at 0 rather than going
    // negative.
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

// The game flow raises a death and the debug grant without knowing the ledger; only the
// ledger that holds the instance answers, so a second copy never doubles a penalty or a grant.
TEST_F(ResourceManagerTest, OnlyTheInstanceAnswersTheDeathAndTheDebugGrant) {
    // Holds an accessor function for the event rather than the event itself, so one loop can raise
    // both. From 9 wood, death leaves 9 - 1 = 8 and the grant gives 9 + 1000 = 1009.
    struct Case {
        const char* name;
        Event<>& (*event)();
        int woodAfter;  // from 9
    };
    for (const Case& c : {Case{"death", &DeathHandler::DeathEvent, 8},
                          Case{"grant", &GameController::DebugGrantEvent, 1009}}) {
        SCOPED_TRACE(c.name);
        store.SetInt("PlayerResourceWood", 9);
        ResourceManager& first = Make();
        ResourceManager& second = Make();
        // The ledger created last takes over as the instance, while the first stays alive and has
        // read the same 9 wood.
        ASSERT_EQ(ResourceManager::Instance(), &second);
        c.event().Raise();
        EXPECT_EQ(second.GetResourceCount(ResourceType::Wood), c.woodAfter);
        EXPECT_EQ(first.GetResourceCount(ResourceType::Wood), 9);
        EXPECT_EQ(store.GetInt("PlayerResourceWood"), c.woodAfter);
        // Removing the instance does not promote the older ledger: a second raise still leaves its
        // 9 wood alone.
        w.GetEngine().DestroyImmediate(&second.GetObject());
        c.event().Raise();
        EXPECT_EQ(first.GetResourceCount(ResourceType::Wood), 9) << "not the instance";
        // Both ledgers are gone before the next case, so no leftover one can react to its event.
        w.GetEngine().DestroyImmediate(&first.GetObject());
    }
}

// What the file itself holds under the key, read past any store.
int OnDisk(const std::filesystem::path& path, const std::string& key) {
    // A separate read-only connection sees only what was committed, not values pending in the
    // store's memory. The result stays -1 if the file can't be opened or the key has no row.
    sqlite3* db = nullptr;
    int value = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &statement,
                           nullptr);
        // SQLite numbers parameters from 1, and SQLITE_TRANSIENT makes it take its own copy of the
        // key.
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    // Closing also belongs on the failure path, since a failed open can still hand back a handle
    // that must be released.
    sqlite3_close(db);
    return value;
}

// The penalty over all seven holdings is one commit: when that commit fails, the file keeps
// every holding as it was (not the first few lost and the rest kept), and the next save that
// succeeds stores the whole penalty.
TEST(ResourceManagerDeath, APenaltyOverSevenHoldingsIsStoredWholeOrNotAtAll) {
    // Declared first so that it is destroyed last, after the world that owns the store using the
    // file.
    const ScratchFolder dir;
    const auto path = dir / "settings.db";
    const std::string keys[] = {
        "PlayerResourceWood", "PlayerResourcePlanks", "PlayerResourceStone", "PlayerResourceBricks",
        "PlayerResourceOre",  "PlayerResourceIngot",  "PlayerResourceMoney"};
    test::TestWorld w;
    {
        // The 100s are committed before the store moves into the engine, and the ledger is created
        // after that, because it reads its holdings at creation.
        auto store = SettingsStore::Open(path);
        for (const std::string& key : keys) store->SetInt(key, 100);
        ASSERT_TRUE(store->Save());
        w.GetEngine().SetSettings(std::move(store));
    }
    SettingsStore& store = w.GetEngine().GetSettings();
    auto& rm = *w.Create("Resources")->AddComponent<ResourceManager>();
    const auto saves = store.SaveCount();

    // Armed only after the setup is saved, so the failure falls on the commit made by the death.
    // Separate commits for each holding would lose just the first one, leaving 90 on disk for the
    // others.
    store.FailNextCommit();
    rm.OnDeath();
    EXPECT_EQ(rm.GetResourceCount(ResourceType::Ingot), 90) << "the run goes on with the penalty";
    EXPECT_EQ(store.SaveCount(), saves) << "one commit was tried, and it failed";
    EXPECT_TRUE(Log::Contains("committing"));
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        EXPECT_EQ(OnDisk(path, key), 100);
    }

    // Nothing is changed between the failure and this save, so the store must have kept the new
    // values pending: 100 - 10 = 90 for each key.
    ASSERT_TRUE(store.Save());
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        EXPECT_EQ(OnDisk(path, key), 90);
    }
}

TEST_F(ResourceManagerTest, CurrentReceiverDeliveriesRoundTrip) {
    store.SetInt("ReceiverResourceStone", 12);
    store.SetInt("ReceiverResourceMoney", 3);
    ResourceManager& rm = Make();
    // Only types with a delivered amount are listed; the unset ones are left out. The comparison
    // also fixes the order, stone before money.
    EXPECT_EQ(rm.LoadCurrentReceiver(),
              (std::vector<Resource>{{ResourceType::Stone, 12}, {ResourceType::Money, 3}}));
    Resource need(ResourceType::Ore, 20);
    ResourcePair pair(need);
    // The amount saved is the 7 already delivered, not the 20 needed.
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
    // Balance is has minus need and may be negative; Left is the shortfall, never below zero. With
    // 5 of 20 they are -15 and 15, with 30 of 20 they are 10 and 0.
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
    // Comparing vectors makes the order part of the contract, not just the membership.
    EXPECT_EQ(ResourceManager::GetActiveMaterialsList(),
              (std::vector<ResourceType>{ResourceType::Wood, ResourceType::Stone,
                                         ResourceType::Planks, ResourceType::Money}));
}

}  // namespace
}  // namespace islands
