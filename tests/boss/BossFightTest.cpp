#include "boss/AppearanceFantomState.h"
#include "boss/AttackFantomState.h"
#include "boss/ChargeFantomState.h"
#include "boss/ChaseFantomState.h"
#include "boss/DeathFantomState.h"
#include "boss/Fantom.h"
#include "boss/FantomAttackController.h"
#include "boss/FantomPit.h"
#include "boss/FantomStateController.h"
#include "economy/Receiver.h"
#include "economy/ResourceManager.h"
#include "enemies/Destructable.h"
#include "harvesting/Health.h"
#include "harvesting/MaterialSource.h"
#include "localization/LocalizationManager.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/Content.h"
#include "platform/content/Template.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/fps/FirstPersonCamera.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/SoloGameMode.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"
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

// The wall the fight raises is solid to the creatures too: while it stands no path leads into
// the pit, and a creature on its way to the centre stops at it; once it has sunk again the
// same creature walks in.
// The entrance is told: a line as the crystal breaks, and the boss's name over its bar once it
// is there, both in the player's language.
TEST_F(BossFight, TheEntranceIsAnnouncedAndTheBarCarriesTheBossName) {
    StartAtTheLastChunk();
    EXPECT_FALSE(w.Find("Hud/BossIntro")->ActiveSelf());
    StepIn();
    ASSERT_TRUE(w.Find("Hud/BossIntro")->ActiveSelf());
    EXPECT_EQ(w.Find<Text>("Hud/BossIntro/Text")->String(),
              LocalizationManager::GetText("boss_intro"));
    w.Seconds(5.5);
    EXPECT_FALSE(w.Find("Hud/BossIntro")->ActiveSelf()) << "it goes as the fight starts";
    ASSERT_NE(Boss(), nullptr);
    for (int i = 0; i < 60 * 6 && !w.Find("Hud/FantomHealth")->ActiveSelf(); ++i) w.Frames(1);
    ASSERT_TRUE(w.Find("Hud/FantomHealth")->ActiveSelf());
    const std::string name = w.Find<Text>("Hud/FantomHealth/Name")->String();
    EXPECT_EQ(name, LocalizationManager::GetText("boss_name"));
    EXPECT_FALSE(name.empty());
    EXPECT_NE(name, "boss_name");
}

TEST_F(BossFight, TheRisenWallKeepsCreaturesOutOfThePitUntilItSinksAgain) {
    StartAtTheLastChunk();
    // The player waits on the chunk before, out of the boss's sight.
    FpsCharacter::LocalPlayer()->Teleport({0, 0, 100}, glm::quat(1, 0, 0, 0));
    const NavMesh& mesh = w.Find<NavMeshSurface>("Navigation")->Mesh();
    const glm::vec3 outside(0, 0, 131), centre(0, 0, 149);
    ASSERT_TRUE(mesh.PathExists(outside, centre)) << "open before the fight";
    // A creature's agent at its running speed, without the brain that would chase the player.
    Object* walker = w.Create("Walker");
    walker->GetTransform().SetPosition(outside);
    auto* agent = walker->AddComponent<NavMeshAgent>();
    agent->SetSpeed(3.4f);
    ASSERT_TRUE(agent->SetDestination(centre));
    ThePit().Activate();
    // The wall's outer faces: 8.3 m either side of the pit's centre.
    auto outsideTheWall = [](const glm::vec3& p) {
        const float dx = std::max(std::abs(p.x) - 8.3f, 0.0f);
        const float dz = std::max({149.0f - 8.3f - p.z, p.z - 149.0f - 8.3f, 0.0f});
        return std::sqrt(dx * dx + dz * dz);
    };
    float closest = 1e9f;
    for (int i = 0; i < 60 * 8; ++i) {
        w.Frames(1);
        closest = std::min(closest, outsideTheWall(walker->GetTransform().Position()));
        ASSERT_GT(closest, 0.0f) << "through the wall at frame " << i;
    }
    EXPECT_FALSE(mesh.PathExists(outside, centre)) << "sealed";
    EXPECT_LT(closest, 1.0f) << "it came up to the wall, and round it, finding no way in";

    ThePit().EndFight();
    w.Seconds(1.5);
    EXPECT_TRUE(mesh.PathExists(outside, centre)) << "open again";
    w.Seconds(4.0);
    EXPECT_GT(walker->GetTransform().Position().z, 147.0f) << "and in it walks";
}

// A death in the fight, at any moment of it, ends it as a restart would: the boss goes, the
// wall sinks, the crystal and its rocks stand again and nothing is stored; the next step into
// the pit starts the whole fight again, and beating the boss then stores the pit.
TEST_F(BossFight, ADeathInTheFightEndsItAndTheNextStepInStartsItAgain) {
    struct Case {
        const char* when;
        double after;  // seconds from stepping in to the death
        bool bossThere;
    };
    bool started = false;
    for (const Case& c :
         {Case{"in the crystal's beam", 1.0, false}, Case{"once the boss is there", 9.0, true}}) {
        SCOPED_TRACE(c.when);
        if (!started) {
            StartAtTheLastChunk();
            started = true;
        } else {
            // The same again, in a scene whose pit was never beaten.
            FantomPit::DeleteData("QmTrEvXa");
            ASSERT_TRUE(w.LoadScene("Default"));
            w.Frames(2);
        }
        StepIn();
        w.Seconds(c.after);
        ASSERT_EQ(Boss() != nullptr, c.bossThere);
        const std::weak_ptr<const void> boss =
            Boss() ? Boss()->LifeToken() : std::weak_ptr<const void>();
        CharacterHealth* player = FpsCharacter::LocalPlayer()->Health();
        player->AddDamage(std::numeric_limits<float>::infinity());
        ASSERT_FALSE(player->IsAlive());
        w.Seconds(SoloGameMode::DefaultRespawnDelay + 1.5);
        ASSERT_TRUE(player->IsAlive());
        EXPECT_LT(FpsCharacter::LocalPlayer()->Position().z, 141.0f) << "back at the checkpoint";

        EXPECT_FALSE(ThePit().IsActive());
        EXPECT_EQ(ThePit().Boss(), nullptr);
        EXPECT_TRUE(boss.expired());
        EXPECT_NEAR(w.Find(std::string(Pit) + "/Wall")->GetTransform().LocalPosition().y, -3.0f,
                    0.01f)
            << "open";
        EXPECT_TRUE(w.Find(std::string(Pit) + "/Triggers")->ActiveSelf());
        EXPECT_TRUE(w.Find(std::string(Pit) + "/Crystal")->ActiveSelf());
        EXPECT_FALSE(w.Find(std::string(Pit) + "/Crystal/Beam")->ActiveSelf());
        for (int k = 0; k < 3; ++k) {
            EXPECT_GT(w.Find(std::string(Pit) + "/Crystal/Rock" + std::to_string(k))
                          ->GetTransform()
                          .LocalPosition()
                          .y,
                      -0.01f)
                << "rock " << k << " back in its place";
        }
        EXPECT_FALSE(ManagerUI::Instance()->FantomHealthBlock()->GetObject().ActiveSelf());
        EXPECT_FALSE(store.HasKey("FantomPit_QmTrEvXa"));
        // The crystal's stopped sequence brings no boss later on.
        w.Seconds(6.0);
        EXPECT_EQ(ThePit().Boss(), nullptr);

        StepIn();
        ASSERT_TRUE(ThePit().IsActive()) << "the pit waited";
        w.Seconds(5.5);
        ASSERT_NE(Boss(), nullptr) << "the fight starts again";
        w.Seconds(2.0);
        ASSERT_NE(dynamic_cast<ChaseFantomState*>(Boss()->StateController()->State()), nullptr);
        const int money = Money();
        Boss()->Health()->AddDamage(1e6f);
        w.Frames(1);
        EXPECT_EQ(store.GetInt("FantomPit_QmTrEvXa"), 1);
        EXPECT_EQ(Money(), money + 500);
    }
}

// A weapon strong enough to empty the boss's health while it is still flying in: it dies there
// and then, pays once and the pit is beaten, without ever showing its bar.
TEST_F(BossFight, ABossBroughtToZeroDuringItsEntranceDiesPaysAndStoresThePitOnce) {
    StartAtTheLastChunk();
    StepIn();
    w.Seconds(5.4);
    ASSERT_NE(Boss(), nullptr);
    ASSERT_NE(dynamic_cast<AppearanceFantomState*>(Boss()->StateController()->State()), nullptr);
    const int money = Money();
    const std::uint64_t saves = store.SaveCount();
    Boss()->Health()->AddDamage(1e6f);
    EXPECT_NE(dynamic_cast<DeathFantomState*>(Boss()->StateController()->State()), nullptr)
        << "at once";
    EXPECT_EQ(store.GetInt("FantomPit_QmTrEvXa"), 1);
    EXPECT_EQ(store.SaveCount(), saves + 1) << "the win and its pay in one commit";
    EXPECT_EQ(Money(), money + 500);
    const glm::vec3 where = Boss()->GetTransform().Position();
    // Blows on the dead boss change nothing, and it flies no further.
    Boss()->Health()->AddDamage(10.0f);
    w.Seconds(1.0);
    EXPECT_EQ(Money(), money + 500);
    EXPECT_NE(dynamic_cast<DeathFantomState*>(Boss()->StateController()->State()), nullptr);
    EXPECT_LT(glm::distance(Boss()->GetTransform().Position(), where), 0.01f);
    EXPECT_FALSE(ManagerUI::Instance()->FantomHealthBlock()->GetObject().ActiveSelf());
    w.Seconds(3.0);
    EXPECT_EQ(ThePit().Boss(), nullptr) << "gone after its delay";
    EXPECT_NEAR(w.Find(std::string(Pit) + "/Wall")->GetTransform().LocalPosition().y, -3.0f, 0.01f);
    EXPECT_TRUE(w.Find<Collider>("Island/Chunk5/View/Receiver")->Enabled());
}

}  // namespace
}  // namespace islands
