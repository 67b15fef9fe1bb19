/*
 * Holds the player's vacuum against the two trees of the built-in island and checks how a beam
 * starts, stays and lets go. Tests teleport the player and run frames; the ray then finds or
 * misses a tree, and the outcome shows on the vacuum, the tree, the firearm, the laser view, the
 * crosshair state and the hum. A source takes its power at the moment it is hit, so a test that
 * wants a new power to count sets it first and then makes the ray land afresh.
 */
#include "audio/SoundPlayer.h"
#include "economy/ResourceManager.h"
#include "harvesting/Health.h"
#include "harvesting/InputVacuum.h"
#include "harvesting/MaterialSource.h"
#include "harvesting/ResourceImpactHandler.h"
#include "harvesting/VacuumLaserView.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/fps/Firearm.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/InputFocus.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/AimState.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "support/GameScene.h"

#include <limits>

namespace islands {
namespace {

// On the built-in island: Tree0 stands at (-5, 0, -8) and Tree1 at (5, 0, -8).
struct InputVacuumTest : test::GameScene {
    InputVacuum* vacuum = nullptr;
    FpsCharacter* player = nullptr;
    // Raised by the HitEvent of Tree0 and Tree1; a beam that stays on one tree adds a single hit.
    int hits0 = 0, hits1 = 0;

    // The scene has to run before anything can be looked up. No test loads it again, so the
    // pointers hold for the whole test.
    void SetUp() override {
        Start();
        player = FpsCharacter::LocalPlayer();
        vacuum = w.Find<InputVacuum>("Player/Camera/Vacuum");
        ASSERT_NE(vacuum, nullptr);
        Handler(0)->HitEvent.Subscribe([this](float) { ++hits0; });
        Handler(1)->HitEvent.Subscribe([this](float) { ++hits1; });
    }
    MaterialSource* Tree(int i) {
        return w.Find<MaterialSource>("Island/Chunk0/View/Tree" + std::to_string(i));
    }
    ResourceImpactHandler* Handler(int i) { return Tree(i)->GetComponent<ResourceImpactHandler>(); }
    void StandBefore(float x) {
        // From z = -10.6 a tree at z = -8 is 2.6 away, within the base reach of 4. The unturned
        // player faces +Z, towards the trees, and the one frame lets the ray act on the new place.
        player->Teleport({x, 0, -10.6f}, glm::quat(1, 0, 0, 0));
        w.Frames(1);
    }
};

TEST_F(InputVacuumTest, RestingOnASourceSucksItWithOneHit) {
    StandBefore(-5.0f);
    w.Frames(10);
    EXPECT_TRUE(vacuum->IsOnResource());
    EXPECT_TRUE(Tree(0)->IsOnLaser());
    EXPECT_FLOAT_EQ(Tree(0)->LaserPower(), 100.0f) << "base power, no power-up";
    EXPECT_EQ(hits0, 1) << "the ray staying on sends no more hits";
    EXPECT_TRUE(w.Find<Firearm>("Player/Camera/Vacuum")->IsTriggerHeld());
    EXPECT_TRUE(w.Find<VacuumLaserView>("Player/Camera/Vacuum")->IsEnabled());
    const MeshRenderer* tank = w.Find<MeshRenderer>("Player/Camera/Vacuum/Model");
    ASSERT_NE(tank, nullptr);
    // Read while the beam is on; the glow lives in the shape's second colour, so this body colour
    // must be the same after the beam ends.
    const glm::vec4 idle = tank->Color();
    EXPECT_GT(tank->GetShapeParams().secondColor.g, 0.95f) << "the tank glows while it sucks";

    vacuum->SetVacuumPower(500.0f);  // an upgrade while holding: the source keeps the old power
    w.Frames(1);
    EXPECT_FLOAT_EQ(Tree(0)->LaserPower(), 100.0f);
    w.Seconds(1.1);
    EXPECT_TRUE(Tree(0)->HealthComponent()->IsDead());
    EXPECT_EQ(ResourceManager::Instance()->GetResourceCount(ResourceType::Wood), 5);
    w.Frames(2);
    EXPECT_FALSE(vacuum->IsOnResource())
        << "a destroyed source's collider is off, so the ray lets go";
    EXPECT_LT(tank->GetShapeParams().secondColor.g, 0.9f) << "and the tank's glow goes out";
    EXPECT_EQ(tank->Color(), idle) << "the body keeps its colour throughout";
}

// The beam glows where it strikes, a little short of the struck point so the glow is not
// sunk into the tree, and the glow goes with the beam when it lets go.
TEST_F(InputVacuumTest, TheBeamGlowsWhereItStrikesWhileItSucks) {
    Object* glow = w.Find("Player/Camera/Vacuum/Particles/StrikeGlow");
    const LineRenderer* beam = w.Find<LineRenderer>("Player/Camera/Vacuum/Laser");
    ASSERT_NE(glow, nullptr);
    ASSERT_NE(beam, nullptr);
    EXPECT_FALSE(glow->ActiveInHierarchy()) << "nothing held yet";
    for (const float x : {-5.0f, 5.0f}) {
        SCOPED_TRACE(x);
        StandBefore(x);
        w.Frames(3);
        ASSERT_TRUE(vacuum->IsOnResource());
        ASSERT_TRUE(glow->ActiveInHierarchy());
        ASSERT_EQ(beam->PositionCount(), 2u);
        const glm::vec3 from = beam->Positions()[0], to = beam->Positions()[1];
        const glm::vec3 at = glow->GetTransform().Position();
        EXPECT_NEAR(glm::distance(at, to), 0.3f, 1e-3f);
        // The two parts add up to the whole only if the glow lies on the line between the beam's
        // ends, such as 1.7 + 0.3 = 2 for a beam 2 long.
        EXPECT_NEAR(glm::distance(from, at) + glm::distance(at, to), glm::distance(from, to), 1e-3f)
            << "on the beam";
    }
    StandBefore(0.0f);  // open ground ahead
    w.Frames(1);
    EXPECT_FALSE(glow->ActiveInHierarchy());
}

TEST_F(InputVacuumTest, TheCrosshairShowsWhileTheBeamReachesASource) {
    AimState& aim = w.GetEngine().Service<AimState>();
    StandBefore(-5.0f);
    w.Frames(2);
    EXPECT_TRUE(aim.OnTarget());
    StandBefore(0.0f);  // open ground ahead
    EXPECT_FALSE(aim.OnTarget());
    // Out of the beam's reach.
    player->Teleport({-5.0f, 0, -16.0f}, glm::quat(1, 0, 0, 0));
    // The tree is straight ahead but 8 units off, from z = -16 to -8, twice the base reach of 4.
    w.Frames(2);
    EXPECT_FALSE(aim.OnTarget());
}

TEST_F(InputVacuumTest, MovingFromOneSourceToAnotherReleasesTheFirstFirst) {
    StandBefore(-5.0f);
    w.Frames(2);
    vacuum->SetVacuumPower(20.0f);
    StandBefore(5.0f);
    // StandBefore runs one frame, so the release of Tree0 and the hit on Tree1 both happen within
    // that one call.
    EXPECT_FALSE(Tree(0)->IsOnLaser());
    EXPECT_TRUE(Tree(1)->IsOnLaser());
    EXPECT_FLOAT_EQ(Tree(1)->LaserPower(), 20.0f);
    EXPECT_EQ(hits1, 1);
}

TEST_F(InputVacuumTest, PointingAtNothingOrATaggedColliderWithoutHandlerStopsTheBeam) {
    StandBefore(-5.0f);
    w.Frames(2);
    ASSERT_TRUE(vacuum->IsOnResource());
    StandBefore(0.0f);  // open ground ahead
    EXPECT_FALSE(vacuum->IsOnResource());
    EXPECT_FALSE(Tree(0)->IsOnLaser());
    EXPECT_FALSE(w.Find<Firearm>("Player/Camera/Vacuum")->IsTriggerHeld());

    // A tagged collider without a hit receiver counts as a miss.
    Object* post = w.Create("Post");
    post->SetTag("Resource");
    post->GetTransform().SetPosition({0, 1.5f, -8});
    // The box is 3 high around y = 1.5, so it stands on the ground, in reach of the player still
    // at x = 0.
    post->AddComponent<BoxCollider>()->SetSize({0.8f, 3, 0.8f});
    w.Frames(2);
    EXPECT_FALSE(vacuum->IsOnResource());
}

TEST_F(InputVacuumTest, DyingOrLosingFocusLetsGo) {
    StandBefore(-5.0f);
    w.Frames(2);
    ASSERT_TRUE(Tree(0)->IsOnLaser());
    const auto menu = InputFocus::Current().Push("menu");
    w.Frames(1);
    EXPECT_FALSE(Tree(0)->IsOnLaser());
    InputFocus::Current().Pop(menu);
    w.Frames(2);
    ASSERT_TRUE(Tree(0)->IsOnLaser());
    // Infinite damage kills at any health. No frame follows, so the hold has to end inside this
    // call.
    player->Health()->AddDamage(std::numeric_limits<float>::infinity());
    EXPECT_FALSE(Tree(0)->IsOnLaser());
    EXPECT_FALSE(vacuum->IsOnResource());
}

// Switched off, the vacuum drops its subscriptions but not its hold, as with its firearm off:
// a loss of focus while off is not heard, and the ray that misses after it is back lets go.
TEST_F(InputVacuumTest, DisablingKeepsTheHoldUntilTheNextMiss) {
    StandBefore(-5.0f);
    w.Frames(2);
    ASSERT_TRUE(Tree(0)->IsOnLaser());
    vacuum->SetEnabled(false);
    w.Frames(2);
    EXPECT_TRUE(Tree(0)->IsOnLaser());
    EXPECT_TRUE(vacuum->IsOnResource());
    const auto menu = InputFocus::Current().Push("menu");
    w.Frames(1);
    EXPECT_TRUE(Tree(0)->IsOnLaser()) << "no focus handler while disabled";
    // Focus is restored before the vacuum is switched on, so the release checked below can come
    // only from the ray missing.
    InputFocus::Current().Pop(menu);
    vacuum->SetEnabled(true);
    StandBefore(0.0f);
    w.Frames(2);
    EXPECT_FALSE(Tree(0)->IsOnLaser());
    EXPECT_FALSE(vacuum->IsOnResource());
}

TEST_F(InputVacuumTest, TheHumRisesWithThePowerItSucksAt) {
    auto* view = w.Find<VacuumLaserView>("Player/Camera/Vacuum");
    auto* hum = w.Find<SoundPlayer>("Player/Camera/Vacuum/Sound");
    ASSERT_NE(hum, nullptr);
    // The island tunes the hum from the first rank's power (100) to the last one's (300).
    struct Case {
        float power, pitch, volume;
    };
    float lastPitch = 0.0f, lastVolume = 0.0f;
    // A power of 200 lies half way between 100 and 300, and so do its values: the pitch is (0.9 +
    // 1.35) / 2 = 1.125 and the volume (0.42 + 0.62) / 2 = 0.52. Powers of 50 and 1000 are held to
    // the ends.
    for (const Case& c : {Case{50, 0.9f, 0.42f}, Case{100, 0.9f, 0.42f}, Case{200, 1.125f, 0.52f},
                          Case{300, 1.35f, 0.62f}, Case{1000, 1.35f, 0.62f}}) {
        SCOPED_TRACE(c.power);
        vacuum->SetVacuumPower(c.power);
        // The hold from the last round must end first, or the source would keep its old power and
        // the hum its old pitch.
        StandBefore(10.0f);  // away from both trees: the ray lets go
        StandBefore(-5.0f);
        w.Frames(2);
        ASSERT_TRUE(vacuum->IsOnResource());
        EXPECT_NEAR(view->HumPitch(), c.pitch, 1e-4f);
        EXPECT_NEAR(hum->Source()->Pitch(), c.pitch, 1e-4f) << "the playing sound itself bends";
        EXPECT_NEAR(hum->Source()->Volume(), c.volume, 1e-4f);
        EXPECT_TRUE(hum->Source()->IsPlaying());
        EXPECT_GE(hum->Source()->Pitch(), lastPitch);
        EXPECT_GE(hum->Source()->Volume(), lastVolume);
        lastPitch = hum->Source()->Pitch();
        lastVolume = hum->Source()->Volume();
    }
    // A rank bought while it sucks leaves the hum where the source's power is.
    vacuum->SetVacuumPower(100.0f);
    // The last case left the source at power 1000; at 100 the pitch would be 0.9.
    w.Frames(2);
    EXPECT_NEAR(hum->Source()->Pitch(), 1.35f, 1e-4f);
    StandBefore(10.0f);
    w.Frames(1);
    EXPECT_FALSE(hum->Source()->IsPlaying()) << "letting go stops the hum";
}

TEST_F(InputVacuumTest, WithoutThePowerUpTheRatiosAreOne) {
    // With no power-up running, the base power and reach are read back unscaled.
    EXPECT_FLOAT_EQ(vacuum->VacuumPower(), 100.0f);
    EXPECT_FLOAT_EQ(vacuum->DetectionDistance(), 4.0f);
    EXPECT_FALSE(vacuum->IsPowerup());
}

}  // namespace
}  // namespace islands
