/*
 * Starts the built-in island from saves whose checkpoint and level disagree or are out of range,
 * and also drops the player far below the map, checking each time that the player ends up standing
 * on the island. The save cases each use a world of their own, while the fall uses the fixture's.
 */
#include "core/PlayerData.h"
#include "platform/fps/FpsCharacter.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace islands {
namespace {

// The built-in island started from a save whose keys contradict each other.
struct ContradictingProgress : ::testing::Test {
    test::TestWorld w;
    SettingsStore& store = w.GetEngine().GetSettings();

    void Start() {
        ASSERT_TRUE(w.LoadBuiltInContent()) << w.ContentError();
        ASSERT_TRUE(w.LoadScene("Default"));
    }
    // With no player the result is NaN, which fails the comparisons made on it instead of
    // dereferencing null.
    glm::vec3 PlayerPosition() {
        FpsCharacter* player = FpsCharacter::LocalPlayer();
        return player ? player->GetTransform().Position() : glm::vec3(NAN);
    }
};

TEST_F(ContradictingProgress, ACheckpointAheadOfTheLevelOrALevelOutOfRangeStillStandsOnTheIsland) {
    struct Case {
        int checkpoint;
        int level;
        int expectedLevel;
    };
    // Levels below zero read as 0 and 1000 reads as 6; the first case has a valid level with a
    // checkpoint ahead of it.
    const Case cases[] = {{2, 0, 0}, {0, -5, 0}, {3, INT_MIN, 0}, {5, 1000, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "checkpoint " << c.checkpoint << ", level " << c.level);
        test::TestWorld world;
        SettingsStore& s = world.GetEngine().GetSettings();
        s.SetInt("CheckpointIndex", c.checkpoint);
        s.SetInt("Level", c.level);
        ASSERT_TRUE(world.LoadBuiltInContent()) << world.ContentError();
        ASSERT_TRUE(world.LoadScene("Default"));
        // Two simulated minutes give a player with no ground underfoot time to fall before the
        // height is read.
        world.Seconds(120.0);
        EXPECT_EQ(PlayerData::Level(), c.expectedLevel);
        const glm::vec3 p = FpsCharacter::LocalPlayer()->GetTransform().Position();
        EXPECT_GT(p.y, -1.0f) << p.x << " " << p.y << " " << p.z;
        EXPECT_LT(p.y, 5.0f);
        // Read clamped, never written back by the game.
        EXPECT_EQ(s.GetInt("Level"), c.level);
    }
}

TEST_F(ContradictingProgress, APlayerBelowTheKillDepthAnywhereDiesAndRespawnsOnTheIsland) {
    Start();
    w.Seconds(1.0);
    FpsCharacter* player = FpsCharacter::LocalPlayer();
    ASSERT_NE(player, nullptr);
    // Far outside the fall-out volume.
    player->Teleport(glm::vec3(5000.0f, -200.0f, 5000.0f), glm::quat(1, 0, 0, 0));
    // Leaves time for the death, the respawn delay and the landing.
    w.Seconds(6.0);
    EXPECT_TRUE(player->IsAlive());
    EXPECT_NEAR(PlayerPosition().z, -10.0f, 0.5f) << "back at checkpoint 0";
    EXPECT_GT(PlayerPosition().y, -1.0f);
}

}  // namespace
}  // namespace islands
