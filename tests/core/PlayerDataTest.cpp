/*
 * Checks the typed, static access to the player's saved values against the raw settings store
 * beneath it. Values are written on one side and read on the other, which pins down key names,
 * defaults, clamping and the order of saving and announcing. The static calls work on the engine
 * of the newest test world, so each test begins with an empty store and no listeners.
 */
#include "core/PlayerData.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace islands {
namespace {

struct PlayerDataTest : ::testing::Test {
    test::TestWorld w;
    // Must stay below w, since members are initialised in order and this reference comes from its
    // engine.
    SettingsStore& store = w.GetEngine().GetSettings();
};

TEST_F(PlayerDataTest, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(PlayerData::Level(), 0);
    EXPECT_FLOAT_EQ(PlayerData::SenseRatio(), 1.0f);
    EXPECT_TRUE(PlayerData::IsFirstStart());
    EXPECT_FALSE(PlayerData::IsWiped());
    EXPECT_EQ(PlayerData::GuideIndex(), 0);
    EXPECT_FALSE(PlayerData::IsPowerupBeamActive());
    EXPECT_EQ(PlayerData::PowerupBeamCount(), 0);
    EXPECT_EQ(PlayerData::EnemyKilled(), 0);
}

// The bounds are 0.33 and 3: 0.1 is raised, 5 is lowered, and values inside or on the edge pass
// unchanged.
TEST_F(PlayerDataTest, SenseRatioIsClampedBeforeItIsStored) {
    const std::pair<float, float> cases[] = {
        {0.1f, 0.33f}, {5.0f, 3.0f}, {1.5f, 1.5f}, {0.33f, 0.33f}};
    for (auto [written, stored] : cases) {
        PlayerData::SetSenseRatio(written);
        EXPECT_FLOAT_EQ(store.GetFloat("SenseRatio"), stored) << written;
    }
}

TEST_F(PlayerDataTest, BoolKeysReadTrueOnlyForOne) {
    store.SetInt("IsWiped", 2);
    // A missing key reads as true here, but a stored 2 does not: the default applies to absence,
    // not to odd values.
    store.SetInt("IsFirstStart", 2);
    EXPECT_FALSE(PlayerData::IsWiped());
    EXPECT_FALSE(PlayerData::IsFirstStart());
    PlayerData::SetIsWiped(true);
    EXPECT_EQ(store.GetInt("IsWiped"), 1);
}

TEST_F(PlayerDataTest, WritesAreSavedThenAnnounced) {
    std::vector<int> levels;
    int beamEvents = 0;
    PlayerData::LevelChangedEvent().Subscribe([&](int level) {
        EXPECT_EQ(PlayerData::Level(), level) << "listeners read the new value back";
        levels.push_back(level);
    });
    PlayerData::SubscribePowerupBeamCountChanged([&] { ++beamEvents; });
    const auto saves = store.SaveCount();
    PlayerData::SetLevel(3);
    PlayerData::SetLevel(3);
    EXPECT_EQ(levels, (std::vector<int>{3, 3})) << "an unchanged level is announced too";
    EXPECT_GT(store.SaveCount(), saves);
    PlayerData::SetPowerupBeamCount(-2);
    // The fallback of -1 tells a stored zero from a missing key, so this shows that -2 was raised
    // to 0 and written.
    EXPECT_EQ(store.GetInt("PowerupBeamCount", -1), 0);
    EXPECT_EQ(beamEvents, 1);
    PlayerData::SetEnemyKilled(4);
    EXPECT_EQ(store.GetInt("EnemyKilled"), 4);
}

TEST_F(PlayerDataTest, EventsStartAfreshWithANewEngine) {
    int calls = 0;
    PlayerData::LevelChangedEvent().Subscribe([&](int) { ++calls; });
    {
        // While this world exists, the static calls go to its engine. The listener above belongs
        // to the outer one and must hear nothing.
        test::TestWorld next;
        PlayerData::SetLevel(1);
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(PlayerDataTest, DeleteAllErasesEveryKey) {
    // A key that belongs to the resources, not to PlayerData, to show that the whole store is
    // emptied.
    store.SetInt("PlayerResourceWood", 5);
    PlayerData::SetLevel(2);
    PlayerData::DeleteAll();
    EXPECT_FALSE(store.HasKey("PlayerResourceWood"));
    EXPECT_EQ(PlayerData::Level(), 0);
}

}  // namespace
}  // namespace islands
