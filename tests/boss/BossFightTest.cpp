#include "boss/AttackFantomState.h"
#include "boss/ChargeFantomState.h"
#include "boss/ChaseFantomState.h"
#include "boss/Fantom.h"
#include "boss/FantomAttackController.h"
#include "boss/FantomPit.h"
#include "boss/FantomStateController.h"
#include "economy/Receiver.h"
#include "economy/ResourceManager.h"
#include "enemies/Destructable.h"
#include "harvesting/Health.h"
#include "harvesting/MaterialSource.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/Content.h"
#include "platform/content/Template.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/fps/FirstPersonCamera.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/physics/Collider.h"
#include "support/GameScene.h"
#include "ui/FantomHealthBlock.h"
#include "ui/ManagerUI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

namespace islands {
namespace {

constexpr const char* Pit = "Island/Chunk5/View/Pit";

struct BossFight : test::GameScene {
    void SetUp() override {}
    void StartAtTheLastChunk() {
        store.SetInt("Level", 5);
        store.SetInt("CheckpointIndex", 5);
        store.SetInt("UpgradeRank_Pistol", 0);
        Start();
    }
    FantomPit& ThePit() { return *w.Find<FantomPit>(Pit); }
    void StepIn() {
        FpsCharacter::LocalPlayer()->Teleport(
            w.Find(std::string(Pit) + "/Triggers/Enter")->GetTransform().Position(),
            glm::quat(1, 0, 0, 0));
        w.Frames(3);
    }
    Fantom* Boss() {
        Object* boss = ThePit().Boss();
        return boss ? boss->GetComponent<Fantom>() : nullptr;
    }
    int Money() { return ResourceManager::Instance()->GetResourceCount(ResourceType::Money); }
};

TEST_F(BossFight, ThePitSealsTheCrystalPlaysTheBossCyclesItsRayHurtsAndItsDeathOpensThePit) {
    StartAtTheLastChunk();
    // A receiver in use takes deliveries through its trigger.
    auto inUse = [&] { return w.Find<Collider>("Island/Chunk5/View/Receiver")->Enabled(); };
    EXPECT_FALSE(inUse()) << "out of use until the boss is beaten";
    StepIn();
    ASSERT_TRUE(ThePit().IsActive());
    EXPECT_FALSE(w.Find(std::string(Pit) + "/Triggers")->ActiveSelf());
    EXPECT_TRUE(w.Find(std::string(Pit) + "/Crystal/Beam")->ActiveInHierarchy());
    w.Seconds(2.0);
    EXPECT_GT(w.Find(std::string(Pit) + "/Wall")->GetTransform().LocalPosition().y, 1.4f)
        << "sealed";
    EXPECT_EQ(Boss(), nullptr);
    // Beam 3 s, three rocks 0.3 s apart, 1 s more: the boss is there.
    w.Seconds(3.0);
    ASSERT_NE(Boss(), nullptr);
    EXPECT_FALSE(w.Find(std::string(Pit) + "/Crystal")->ActiveSelf());
    // A tree in the ray's way between the boss and the player, and a crate beside the beam
    // that only its swept sphere reaches.
    Content& content = w.GetContent();
    content.Instantiate(*content.Assets().Get<Template>("Tree"), {0, 0, 150.5f},
                        glm::quat(1, 0, 0, 0));
    const Ref<Object> crate = content.Instantiate(*content.Assets().Get<Template>("Crate"),
                                                  {0.9f, 2.2f, 151.6f}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(crate);

    // It flies in, then goes chase -> charge -> attack, round and round.
    const int wood = ResourceManager::Instance()->GetResourceCount(ResourceType::Wood);
    std::set<std::string> seen;
    CharacterHealth* player = FpsCharacter::LocalPlayer()->Health();
    const float before = player->CurrentHealth();
    for (int i = 0; i < 60 * 20; ++i) {
        w.Frames(1);
        FantomState* state = Boss()->StateController()->State();
        if (dynamic_cast<ChaseFantomState*>(state)) seen.insert("chase");
        if (dynamic_cast<ChargeFantomState*>(state)) seen.insert("charge");
        if (dynamic_cast<AttackFantomState*>(state)) seen.insert("attack");
    }
    EXPECT_EQ(seen, (std::set<std::string>{"attack", "charge", "chase"}));
    EXPECT_LT(player->CurrentHealth(), before) << "the ray hurts whoever stands in it";
    EXPECT_GT(ResourceManager::Instance()->GetResourceCount(ResourceType::Wood), wood)
        << "the ray breaks a source, which pays its yield";
    // A shattered prop removes itself a little later.
    EXPECT_TRUE(!crate || crate->GetComponent<Destructable>()->IsDestroyed())
        << "and shatters a prop";
    EXPECT_TRUE(ManagerUI::Instance()->FantomHealthBlock()->GetObject().ActiveSelf());

    // The pistol kills it: look up at the eye and hold the trigger, as a player would.
    const int money = Money();
    FpsCharacter* me = FpsCharacter::LocalPlayer();
    w.Tap(Key::Alpha2);
    w.Frames(2);
    for (int i = 0; i < 60 * 40 && Boss()->Health()->IsAlive(); ++i) {
        // A pull of the trigger every few frames: the pistol fires once a pull.
        if (i % 6 == 0) w.Press(Key::Mouse0);
        if (i % 6 == 3) w.Release(Key::Mouse0);
        const glm::vec3 eye = me->Camera()->GetTransform().Position();
        const glm::vec3 to = Boss()->GetTransform().Position() - eye;
        const float yaw = glm::degrees(std::atan2(to.x, to.z));
        const float pitch = -glm::degrees(std::atan2(to.y, glm::length(glm::vec2(to.x, to.z))));
        me->GetTransform().SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
        me->Camera()->SetPitch(pitch);
        player->AddHealth(1000.0f);
        w.Frames(1);
    }
    w.Release(Key::Mouse0);
    ASSERT_FALSE(Boss()->Health()->IsAlive()) << "the pistol brought it down";
    w.Frames(1);
    EXPECT_EQ(store.GetInt("FantomPit_QmTrEvXa"), 1);
    EXPECT_EQ(Money(), money + 500);
    EXPECT_TRUE(inUse());
    EXPECT_FALSE(ManagerUI::Instance()->FantomHealthBlock()->GetObject().ActiveSelf());
    w.Seconds(3.5);
    EXPECT_EQ(ThePit().Boss(), nullptr) << "gone a while after its death";

    // Beaten for good: after a restart no crystal, and stepping in starts nothing.
    ASSERT_TRUE(w.LoadScene("Default"));
    w.Frames(2);
    EXPECT_FALSE(w.Find(std::string(Pit) + "/Crystal")->ActiveSelf());
    StepIn();
    EXPECT_FALSE(ThePit().IsActive());
    EXPECT_TRUE(inUse());
}

}  // namespace
}  // namespace islands
