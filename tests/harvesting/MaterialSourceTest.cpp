/*
 * Takes one tree through its life in a small scene: a hit on the trunk's handler, health falling
 * frame by frame, death with its payment, pieces flying off to the player, and regrowth. OnHit is
 * called once and the beam then stays on until OnRelease or death, so the damage comes from the
 * frames that follow. The fixture loads the scene afresh for each tree test, which therefore
 * starts with full health and no wood. The last two tests need no tree and check Health and the
 * piece count alone.
 */
#include "economy/ResourceManager.h"
#include "economy/ResourceTransferAnimator.h"
#include "harvesting/Health.h"
#include "harvesting/MaterialSource.h"
#include "harvesting/MaterialSourcePartView.h"
#include "harvesting/MaterialSourceView.h"
#include "harvesting/ResourceImpactHandler.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace islands {
namespace {

// A tree of 10 hp paying 7 Wood, with four pieces, regrowing after 5 s; the player's
// transfer animator names the point pieces fly to.
constexpr const char* Scene = R"({"objects": [
  {"name": "Services", "components": [{"type": "ResourceManager"}]},
  {"name": "Player", "tag": "Player", "position": [0, 0, -5],
   "components": [{"type": "FpsCharacter"}, {"type": "MyCharacter"}, {"type": "ResourceTransferAnimator", "_receiver": "Player/Chest"}],
   "children": [{"name": "Chest", "position": [0, 1, 0]}]},
  {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "_size": [50, 1, 50]}]},
  {"name": "Tree", "tag": "Resource", "position": [0, 0, 0], "components": [
     {"type": "Health", "_maxHp": 10},
     {"type": "MaterialSource", "_material": "Wood", "_materialAmount": 7, "_respawnDelay": 5, "_partsCollectDelay": 1, "_partsCollectAnimTime": 0.5},
     {"type": "MaterialSourceView", "_mainCollider": "Tree/Trunk", "_renderer": "Tree/Model", "_destroyedView": "Tree/Broken",
      "_destroyedParts": ["Tree/Broken/P0", "Tree/Broken/P1", "Tree/Broken/P2", "Tree/Broken/P3"],
      "_partsExplosionForce": 50, "_partsExplosionRadius": 3, "_respawnAnimTime": 0.5, "_respawnAnimEase": [[0, 0], [1, 1]],
      "_highlightedAnimRange": 5, "_highlightedAnimPeriodSec": 0.1}],
   "children": [
     {"name": "Trunk", "tag": "Resource", "position": [0, 1, 0], "components": [{"type": "BoxCollider", "_size": [1, 2, 1]}, {"type": "ResourceImpactHandler"}]},
     {"name": "Model", "components": [{"type": "MeshRenderer"}]},
     {"name": "Broken", "active": false, "children": [
       {"name": "P0", "position": [0.3, 0.5, 0], "components": [{"type": "BoxCollider", "_size": [0.3, 0.3, 0.3]}, {"type": "Rigidbody", "_isKinematic": true}, {"type": "MeshRenderer"}, {"type": "MaterialSourcePartView"}]},
       {"name": "P1", "position": [-0.3, 0.5, 0], "components": [{"type": "BoxCollider", "_size": [0.3, 0.3, 0.3]}, {"type": "Rigidbody", "_isKinematic": true}, {"type": "MeshRenderer"}, {"type": "MaterialSourcePartView"}]},
       {"name": "P2", "position": [0, 1.2, 0.3], "components": [{"type": "BoxCollider", "_size": [0.3, 0.3, 0.3]}, {"type": "Rigidbody", "_isKinematic": true}, {"type": "MeshRenderer"}, {"type": "MaterialSourcePartView"}]},
       {"name": "P3", "position": [0, 1.2, -0.3], "components": [{"type": "BoxCollider", "_size": [0.3, 0.3, 0.3]}, {"type": "Rigidbody", "_isKinematic": true}, {"type": "MeshRenderer"}, {"type": "MaterialSourcePartView"}]}]}]}]})";

struct MaterialSourceTest : ::testing::Test {
    test::TestWorld w;
    MaterialSource* source = nullptr;
    ResourceImpactHandler* handler = nullptr;

    void SetUp() override {
        w.File("project.json", R"({"layers": {"9": "Effects"}})");
        w.File("scenes/S.json", Scene);
        ASSERT_TRUE(w.LoadContent()) << w.ContentError();
        ASSERT_TRUE(w.LoadScene("S"));
        w.Frames(1);
        source = w.Find<MaterialSource>("Tree");
        handler = w.Find<ResourceImpactHandler>("Tree/Trunk");
    }
    int Wood() { return ResourceManager::Instance()->GetResourceCount(ResourceType::Wood); }
};

TEST_F(MaterialSourceTest, ABeamDestroysItWhenTheFrameTimesReachItsHealthOverPower) {
    std::vector<std::string> order;
    Health* health = source->HealthComponent();
    health->DeathEvent.Subscribe([&] { order.push_back("death"); });
    health->HealthChangedEvent.Subscribe([&](float hp, float) {
        // Health changes on every frame of the beam; only the change to 0 is kept, so the list
        // shows just the order at death.
        if (hp == 0.0f) order.push_back("changed to 0");
    });
    handler->OnHit(5.0f);
    int frames = 0;
    while (!health->IsDead() && frames < 1000) {
        w.Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 120, 1)
        << "10 hp at 5 per second is 2 s of frames (give or take float rounding)";
    EXPECT_EQ(Wood(), 7) << "paid in the frame of destruction";
    EXPECT_EQ(order, (std::vector<std::string>{"death", "changed to 0"}));
    EXPECT_FALSE(w.Find<Renderer>("Tree/Model")->Enabled());
    EXPECT_TRUE(w.Find("Tree/Broken")->ActiveSelf());
    RaycastHit hit;
    // The ray runs from z = -3 to -0.1 and would meet the trunk's near face at z = -0.5. It may
    // strike a loose piece instead, so the name is checked as well.
    EXPECT_FALSE(Physics::Raycast(w.GetEngine(), {0, 1, -3}, {0, 0, 1}, 2.9f, hit, Layers::All,
                                  QueryTriggers::Ignore) &&
                 hit.collider->GetObject().Name() == "Trunk")
        << "the whole-model collider is off";

    // Regrowth comes 5 s after death: 3 s is too early, and the further 2.1 s make 5.1.
    w.Seconds(3.0);
    EXPECT_TRUE(health->IsDead());
    EXPECT_EQ(Wood(), 7) << "a beam still on a dead source does nothing";
    w.Seconds(2.1);
    EXPECT_FALSE(health->IsDead());
    EXPECT_TRUE(w.Find<Renderer>("Tree/Model")->Enabled());
    auto* part = w.Find<MaterialSourcePartView>("Tree/Broken/P0");
    // Regrowth also readies the pieces for the next death: back at their scene place, kinematic,
    // and on layer 0 instead of Effects.
    EXPECT_EQ(part->GetTransform().LocalPosition(), glm::vec3(0.3f, 0.5f, 0.0f));
    EXPECT_TRUE(part->Rig()->IsKinematic());
    EXPECT_EQ(part->GetObject().Layer(), 0);
}

TEST_F(MaterialSourceTest, PiecesLeaveInReverseOrderOverHalfTheBaseDelay) {
    // At a sixtieth of a second a frame this power deals about 16,667 damage, so the 10 hp go in
    // the first frame.
    handler->OnHit(1e6f);
    w.Frames(1);
    ASSERT_TRUE(source->HealthComponent()->IsDead());
    // Pieces start their flight when their collider turns off.
    std::map<std::string, double> started;
    for (int i = 0; i < 120; ++i) {
        w.Frames(1);
        for (const char* name : {"P0", "P1", "P2", "P3"}) {
            auto* part = w.Find<MaterialSourcePartView>(std::string("Tree/Broken/") + name);
            if (!started.count(name) && !part->MainCollider()->Enabled())
                started[name] = w.GetEngine().GetTime().GameTime();
        }
    }
    // Half the base delay of 1 s is shared by four pieces, 0.5 / 4 = 0.125 s each, and the last
    // leaves first: P3 at 0, P2 at 0.125, P1 at 0.25, P0 at 0.375. The tolerance is a little over
    // one frame. A piece that never left reads as 0 and fails the differences.
    const double t0 = started["P3"];
    EXPECT_NEAR(started["P0"] - t0, 0.375, 0.02);
    EXPECT_NEAR(started["P1"] - t0, 0.25, 0.02);
    EXPECT_NEAR(started["P2"] - t0, 0.125, 0.02);
    EXPECT_EQ(w.Find("Tree/Broken/P0")->Layer(), 9) << "pieces fly on the Effects layer";
}

TEST_F(MaterialSourceTest, TheBossRayDestroysAWholeSourceAtOnce) {
    handler->OnHit();
    w.Frames(1);
    EXPECT_TRUE(source->HealthComponent()->IsDead());
    EXPECT_EQ(Wood(), 7);
}

TEST_F(MaterialSourceTest, ReleasingSnapsBackToTheRotationAtCreation) {
    const glm::quat rest = source->GetTransform().Rotation();
    // So weak a beam takes about 0.017 of the 10 hp in ten frames, so the tree shakes but lives.
    handler->OnHit(0.1f);
    w.Frames(10);
    // The x, y and z of a quaternion are all 0 only when there is no turn, so a length above 0
    // shows that the tree has left its unturned rest.
    EXPECT_GT(glm::length(glm::vec4(source->GetTransform().Rotation().x,
                                    source->GetTransform().Rotation().y,
                                    source->GetTransform().Rotation().z, 0)),
              0.0f);
    handler->OnRelease();
    EXPECT_FALSE(source->IsOnLaser());
    EXPECT_EQ(source->GetTransform().Rotation(), rest);
}

TEST(Health, DamageAndHealAreIgnoredWhileDead) {
    test::TestWorld w;
    auto* h = w.Create("H")->AddComponent<Health>();
    int deaths = 0;
    h->DeathEvent.Subscribe([&] { ++deaths; });
    h->Damage(4);
    h->Heal(100);
    // A new Health starts at 10 here: 10 - 4 + 100 = 106.
    EXPECT_FLOAT_EQ(h->Hp(), 106.0f) << "no upper bound";
    h->Damage(1000);
    // Once dead, further damage raises no second death and healing adds nothing; RestoreHealth is
    // what brings it back.
    h->Damage(5);
    h->Heal(5);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(h->Hp(), 0.0f);
    h->RestoreHealth();
    EXPECT_FALSE(h->IsDead());
    EXPECT_TRUE(h->IsHealthFull());
}

TEST(ResourceTransferAnimator, PieceCountIsLog2RoundedUpFromOneToTen) {
    // 5 has a log2 of 2.32, so it makes 3 pieces; 513 is just over 2 to the 9th, so it makes 10. A
    // count of 1 gives 0 and is raised to 1, and 10000 would give 14 but is held to 10.
    const std::pair<int, int> cases[] = {{1, 1}, {2, 1},   {3, 2},   {4, 2},    {5, 3},     {8, 3},
                                         {9, 4}, {100, 7}, {512, 9}, {513, 10}, {10000, 10}};
    for (auto [count, pieces] : cases)
        EXPECT_EQ(ResourceTransferAnimator::PieceCount(count), pieces) << count;
}

}  // namespace
}  // namespace islands
