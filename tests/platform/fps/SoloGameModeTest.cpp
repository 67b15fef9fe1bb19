/*
 * Checks that the game mode places the player on the first frame, and again some two seconds of
 * game time after a death. A small listener component in the scene counts the respawn events and
 * notes where the player stood when they were raised. Tests run one frame first to get the initial
 * spawn over, so a count of 1 is the baseline for later deaths. The last two tests cover the
 * lifetime of the static instance and a mode without a spawn point.
 */
#include "platform/fps/SoloGameMode.h"

#include "FpsTestScene.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/fps/FpsCharacter.h"

#include <gtest/gtest.h>

#include <limits>

namespace islands {

// Subscribes in its own Start, as the game controller does: it must still see the first spawn.
class TestRespawnCounter final : public Component {
public:
    int count = 0;
    // Starts at a value that differs from the spawn position, so a missed event cannot pass for a
    // correct placement.
    glm::vec3 placedAt{-1.0f};
    void Start() override {
        SoloGameMode::Instance()->RespawnEvent.Subscribe(LifeToken(), [this] {
            ++count;
            placedAt = FpsCharacter::LocalPlayer()->Position();
        });
    }
};
// Registration lets the scene text name this type in its component list.
ISLANDS_REGISTER_COMPONENT(TestRespawnCounter)

namespace {

using test::TestWorld;

// Infinite damage kills whatever the character's health is.
constexpr float Inf = std::numeric_limits<float>::infinity();
const glm::vec3 SpawnPosition(10, 2, -5);

void ExpectAtSpawn(const FpsCharacter& player) {
    const glm::vec3 p = player.Position();
    EXPECT_NEAR(glm::distance(p, SpawnPosition), 0.0f, 1e-4f) << p.x << "," << p.y << "," << p.z;
    EXPECT_NEAR(player.GetTransform().EulerAngles().y, 90.0f, 1e-3f);
}

class SoloGameModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The extra text begins with a comma because it is spliced in after the last object of the
        // scene's array.
        ASSERT_TRUE(test::LoadFpsScene(
            w, R"(, {"name": "Listener", "components": [{"type": "TestRespawnCounter"}]})"))
            << w.ContentError();
        player = FpsCharacter::LocalPlayer();
        counter = w.Find<TestRespawnCounter>("Listener");
        ASSERT_NE(player, nullptr);
    }
    TestWorld w;
    FpsCharacter* player = nullptr;
    TestRespawnCounter* counter = nullptr;
};

TEST_F(SoloGameModeTest, FirstFramePlacesThePlayerAtTheSpawnPoseAndAnnouncesIt) {
    EXPECT_EQ(SoloGameMode::Instance(), w.Find<SoloGameMode>("GameMode"));
    w.Frames(1);
    ExpectAtSpawn(*player);
    EXPECT_EQ(counter->count, 1) << "a listener that subscribed in Start hears the first spawn";
    EXPECT_NEAR(glm::distance(counter->placedAt, SpawnPosition), 0.0f, 1e-4f)
        << "raised after the placement";
    w.Frames(10);
    EXPECT_EQ(counter->count, 1);
}

TEST_F(SoloGameModeTest, RespawnsAtTheSpawnPoseOnceTheDelayHasPassedInGameTime) {
    w.Frames(1);
    // Moved and turned away first, so that standing at the spawn pose afterwards can come from the
    // respawn alone.
    player->Teleport(glm::vec3(50, 0, 50), glm::quat(1, 0, 0, 0));
    player->Health()->AddDamage(Inf);
    w.GetEngine().SetTimeScale(0.0f);
    w.Frames(300);
    EXPECT_FALSE(player->IsAlive()) << "a paused game does not count the delay";
    w.GetEngine().SetTimeScale(1.0f);
    // Brackets the delay: still dead after 1.9 seconds, alive after 1.9 + 0.15 = 2.05.
    w.Seconds(1.9);
    EXPECT_FALSE(player->IsAlive());
    EXPECT_EQ(counter->count, 1);
    w.Seconds(0.15);
    EXPECT_TRUE(player->IsAlive());
    EXPECT_EQ(player->Health()->CurrentHealth(), player->Health()->MaxHealth());
    ExpectAtSpawn(*player);
    EXPECT_EQ(counter->count, 2);
    EXPECT_NEAR(glm::distance(counter->placedAt, SpawnPosition), 0.0f, 1e-4f);
}

TEST_F(SoloGameModeTest, EveryDeathGetsItsOwnRespawn) {
    w.Frames(1);
    for (int death = 1; death <= 3; ++death) {
        player->Health()->AddDamage(Inf);
        w.Seconds(2.05);
        EXPECT_TRUE(player->IsAlive()) << "death " << death;
    }
    // One initial spawn plus three deaths.
    EXPECT_EQ(counter->count, 4);
}

TEST_F(SoloGameModeTest, ADisabledModeDoesNotRespawnUntilEnabledAgain) {
    w.Frames(1);
    auto* mode = SoloGameMode::Instance();
    player->Health()->AddDamage(Inf);
    // This second of waiting is lost when the mode is disabled. If it counted, the player would be
    // alive well before the 1.9 seconds below have passed.
    w.Seconds(1.0);
    mode->GetObject().SetActive(false);
    w.Seconds(3.0);
    EXPECT_FALSE(player->IsAlive());
    mode->GetObject().SetActive(true);
    w.Seconds(1.9);
    EXPECT_FALSE(player->IsAlive()) << "the wait starts over";
    w.Seconds(0.2);
    EXPECT_TRUE(player->IsAlive());
    // The first spawn and one respawn: enabling the mode again does not announce a spawn by
    // itself.
    EXPECT_EQ(counter->count, 2);
}

TEST(SoloGameMode, InstanceIsClearedWhenDestroyedAndUnknownToANewEngine) {
    {
        TestWorld w;
        ASSERT_TRUE(test::LoadFpsScene(w)) << w.ContentError();
        ASSERT_NE(SoloGameMode::Instance(), nullptr);
        w.GetEngine().DestroyImmediate(w.Find("GameMode"));
        EXPECT_EQ(SoloGameMode::Instance(), nullptr);
        // Destroying the mode leaves the player registered, so the null check on the fresh world
        // below tests something that was set before.
        ASSERT_NE(FpsCharacter::LocalPlayer(), nullptr);
    }
    TestWorld fresh;
    EXPECT_EQ(SoloGameMode::Instance(), nullptr);
    EXPECT_EQ(FpsCharacter::LocalPlayer(), nullptr);
}

TEST(SoloGameMode, WithoutASpawnPointThePlayerRespawnsWhereItIs) {
    TestWorld w;
    Object* player = w.Create("Player");
    player->GetTransform().SetPosition(glm::vec3(3, 0, 0));
    auto* character = player->AddComponent<FpsCharacter>();
    player->AddComponent<CharacterHealth>();
    auto* mode = w.Create("GameMode")->AddComponent<SoloGameMode>();
    int respawns = 0;
    mode->RespawnEvent.Subscribe([&] { ++respawns; });
    w.Frames(1);
    character->Health()->AddDamage(Inf);
    w.Seconds(2.1);
    EXPECT_TRUE(character->IsAlive());
    // The first-frame spawn and the respawn after death are both announced even though there is
    // nowhere to move the player.
    EXPECT_EQ(respawns, 2);
    EXPECT_EQ(character->Position(), glm::vec3(3, 0, 0));
    EXPECT_TRUE(Log::Contains("no spawn point"));
}

}  // namespace
}  // namespace islands
