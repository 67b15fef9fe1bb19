#include "boss/AttackFantomState.h"
#include "boss/ChargeFantomState.h"
#include "boss/ChaseFantomState.h"
#include "boss/Fantom.h"
#include "boss/FantomAttackController.h"
#include "boss/FantomPit.h"
#include "boss/FantomStateController.h"
#include "economy/Receiver.h"
#include "economy/ResourceManager.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/physics/Collider.h"
#include "support/GameScene.h"
#include "ui/FantomHealthBlock.h"
#include "ui/ManagerUI.h"

#include <gtest/gtest.h>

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

    // It flies in, then goes chase -> charge -> attack, round and round.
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
    EXPECT_TRUE(ManagerUI::Instance()->FantomHealthBlock()->GetObject().ActiveSelf());

    const int money = Money();
    Boss()->Health()->AddDamage(std::numeric_limits<float>::infinity());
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
