/*
 * Kills the player in a running game scene and follows what comes after: the delay, the resource
 * penalty, the sound and the respawn. A fall is played out with real frames, while the other tests
 * call the trigger or the health directly. Results are read from the settings store, so the
 * penalty must have been written there as well as applied.
 */
#include "core/GameController.h"
#include "economy/ResourceManager.h"
#include "harvesting/FallOutTrigger.h"
#include "harvesting/MyCharacter.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/fps/FpsCharacter.h"
#include "support/GameScene.h"

#include <limits>

namespace islands {
namespace {

using DeathAndRespawn = test::GameScene;

TEST_F(DeathAndRespawn, FallingOffTheIslandKillsASecondLaterAndCostsThePenalty) {
    ResourceManager::Instance()->AddResource(ResourceType::Wood, 25);
    ResourceManager::Instance()->AddResource(ResourceType::Money, 100);
    FpsCharacter* player = FpsCharacter::LocalPlayer();
    player->GetTransform().SetPosition({30, 0, 0});  // off the edge
    // Minus one means "not seen yet". The loop stops at the death, or after 600 frames so that a
    // missing kill fails the asserts below instead of hanging.
    double fellAt = -1.0;
    double diedAt = -1.0;
    player->Health()->AliveChangedEvent.Subscribe([&](bool alive) {
        if (!alive) diedAt = w.GetEngine().GetTime().GameTime();
    });
    for (int i = 0; i < 600 && diedAt < 0; ++i) {
        w.Frames(1);
        if (fellAt < 0 && MyCharacter::Instance()->IsFallOut())
            fellAt = w.GetEngine().GetTime().GameTime();
    }
    ASSERT_GT(fellAt, 0.0);
    ASSERT_GT(diedAt, 0.0);
    // The fall is noticed between frames and the death inside one, so the second is allowed two
    // frames of slack.
    EXPECT_NEAR(diedAt - fellAt, 1.0, 2.0 / 60.0);
    EXPECT_FALSE(MyCharacter::Instance()->IsFallOut());
    // Death takes a tenth and the remainder is whole: 25 wood would leave 22.5 and 22 is stored,
    // while 100 money leaves 90.
    EXPECT_EQ(store.GetInt("PlayerResourceWood"), 22);
    EXPECT_EQ(store.GetInt("PlayerResourceMoney"), 90);
    EXPECT_EQ(w.TimesPlayed("FallOut"), 1);

    w.Seconds(2.5);
    EXPECT_TRUE(player->IsAlive());
    EXPECT_LT(glm::length(player->Position() - glm::vec3(0, 0, -10)), 0.1f)
        << "respawned at checkpoint 0";
    EXPECT_FALSE(GameController::Instance()->IsKilled());
}

TEST_F(DeathAndRespawn, EnteringTwiceWithinTheSecondStartsOneKill) {
    Object* fallOut = w.Find("FallOut");
    Object* player = &FpsCharacter::LocalPlayer()->GetObject();
    auto* trigger = fallOut->GetComponent<FallOutTrigger>();
    int deaths = 0;
    FpsCharacter::LocalPlayer()->Health()->AliveChangedEvent.Subscribe(
        [&](bool alive) { deaths += !alive; });
    trigger->OnTriggerEnter(*player);
    w.Seconds(0.5);
    trigger->OnTriggerEnter(*player);
    // A second kill started at 0.5 s would land at 1.5 s. This wait ends at 1.7 s, late enough to
    // see it.
    w.Seconds(1.2);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(w.TimesPlayed("FallOut"), 1);
}

TEST_F(DeathAndRespawn, AnyDeathCostsTheSameAsAFall) {
    ResourceManager::Instance()->AddResource(ResourceType::Stone, 9);
    // Infinite damage kills whatever health the player has.
    FpsCharacter::LocalPlayer()->Health()->AddDamage(std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.GetInt("PlayerResourceStone"), 8);
    EXPECT_TRUE(GameController::Instance()->IsKilled());
}

}  // namespace
}  // namespace islands
