/*
 * Runs the beam power-up through a full scene: charges are collected, counted in the store, spent
 * from the HUD button and turned into a timed boost of the vacuum, which a key can also start. The
 * Beam fixture gives short ways to the power-up controller, the HUD and the player's placement,
 * and Begin() starts the scene with the stored values a test needs. Other tests follow the
 * rewarded ad and the introductory conversation, or point the boosted vacuum at creatures, nests,
 * the boss and a plain prop.
 */
#include "boss/Fantom.h"
#include "boss/FantomPit.h"
#include "core/PlayerData.h"
#include "harvesting/InputVacuum.h"
#include "harvesting/MyCharacter.h"
#include "harvesting/PowerupBeamCollectable.h"
#include "harvesting/PowerupBeamDamageHandler.h"
#include "harvesting/PowerupController.h"
#include "localization/LocalizationManager.h"
#include "platform/base/Log.h"
#include "platform/content/Content.h"
#include "platform/content/Template.h"
#include "platform/dialogue/Conversation.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/FpsInventory.h"
#include "platform/physics/BoxCollider.h"
#include "platform/services/AdsService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "support/ShopScene.h"
#include "ui/TemporaryElement.h"

#include <nlohmann/json.hpp>

namespace islands {
namespace {

struct Beam : test::ShopScene {
    PowerupController& Powerups() { return *MyCharacter::Instance()->Powerups(); }
    // Puts the player so that its vacuum looks straight at a point, from this far.
    void Face(const glm::vec3& target, float distance) {
        // The view point is taken to be 1.6 above the character's origin, so the origin goes that
        // far below the target and the distance back along z, with an identity rotation. For a
        // target at (0, 0.6, -4) and a distance of 4 the character is put at (0, -1, -8).
        FpsCharacter::LocalPlayer()->Teleport(target - glm::vec3(0, 1.6f, distance),
                                              glm::quat(1, 0, 0, 0));
    }
    // Reads the state in the hierarchy, so an element under a hidden parent counts as not shown.
    // The path must name an object that exists.
    bool Shown(const std::string& path) { return world->Find(path)->ActiveInHierarchy(); }
    float TimerFill() { return world->Find<Image>("Hud/BeamTimer/Fill")->FillAmount(); }
};

TEST_F(Beam, AChargeSpentFromTheButtonStartsATimedBoostOfTheVacuum) {
    Begin({{"PowerupBeamCount", 2}, {"IsPowerupBeamActive", 1}, {"UpgradeRank_Pistol", 0}});
    ASSERT_TRUE(Shown("Hud/Beam"));
    EXPECT_EQ(world->Find<Text>("Hud/Beam/Back/Count")->String(), "2");
    // Slot 1 is selected before the click, which makes the change to slot 0 below a real switch to
    // the vacuum.
    EXPECT_EQ(FpsCharacter::LocalPlayer()->Inventory()->SelectedSlot(), 1);
    auto* vacuum = world->Find<InputVacuum>("Player/Camera/Vacuum");
    EXPECT_FLOAT_EQ(vacuum->VacuumPower(), 100.0f);
    Click("Hud/Beam");
    EXPECT_EQ(Int("PowerupBeamCount"), 1);
    EXPECT_EQ(world->Find<Text>("Hud/Beam/Back/Count")->String(), "1");
    EXPECT_TRUE(Powerups().IsRay());
    EXPECT_EQ(FpsCharacter::LocalPlayer()->Inventory()->SelectedSlot(), 0) << "the vacuum in hand";
    EXPECT_TRUE(Shown("Hud/BeamTimer"));
    // Three times the 100 read before the click.
    EXPECT_FLOAT_EQ(vacuum->VacuumPower(), 300.0f);
    EXPECT_FLOAT_EQ(vacuum->DetectionDistance(), 8.0f);
    // Half of a boost of ten seconds, so the bar stands near 0.5, with a tolerance for whole
    // frames. The further 5.1 seconds bring the total to 10.1, just past the end.
    world->Seconds(5.0);
    EXPECT_NEAR(TimerFill(), 0.5f, 0.02f);
    world->Seconds(5.1);
    EXPECT_FALSE(Powerups().IsRay());
    EXPECT_FALSE(Shown("Hud/BeamTimer"));
    EXPECT_FLOAT_EQ(vacuum->VacuumPower(), 100.0f) << "ratios back to 1";
}

TEST_F(Beam, WithNoChargeTheButtonSpendsNothingAndTheGKeyStillStartsABoost) {
    Begin({{"PowerupBeamCount", 0}, {"IsPowerupBeamActive", 1}});
    EXPECT_TRUE(Shown("Hud/Beam/Ad"));
    // The number of saves is compared as well as the count, because writing the same 0 again would
    // pass a check of the value alone.
    const auto saves = Store().SaveCount();
    Click("Hud/Beam");
    EXPECT_EQ(Store().SaveCount(), saves);
    EXPECT_EQ(Int("PowerupBeamCount"), 0);
    EXPECT_FALSE(Powerups().IsRay());
    EXPECT_TRUE(world->Find<TemporaryElement>("Hud/NoAds")->IsActive()) << "no ad to offer";
    PlayerData::SetPowerupBeamCount(-3);
    EXPECT_EQ(Int("PowerupBeamCount"), 0) << "never negative";
    world->Tap(Key::G);
    world->Frames(1);
    EXPECT_TRUE(Powerups().IsRay());
    EXPECT_FLOAT_EQ(TimerFill(), 1.0f) << "the first frame shows the bar full";
    EXPECT_EQ(Int("PowerupBeamCount"), 0);
}

TEST_F(Beam, TheFirstChargeCollectedUnlocksTheButton) {
    Begin();
    EXPECT_FALSE(Shown("Hud/Beam"));
    const std::string charge = "Island/Chunk0/View/BeamCharge0";
    // The charge is gone once it has been collected, so its position is read for the teleport
    // before any time runs. The pointer must not be used after that second.
    auto* position = &world->Find(charge)->GetTransform();
    FpsCharacter::LocalPlayer()->Teleport(position->Position(), glm::quat(1, 0, 0, 0));
    world->Seconds(1.0);
    EXPECT_EQ(world->Find(charge), nullptr) << "it flew to the player and is gone";
    EXPECT_EQ(Int("PowerupBeamCount"), 1);
    EXPECT_EQ(Int("IsPowerupBeamActive"), 1);
    EXPECT_TRUE(Shown("Hud/Beam"));
    EXPECT_EQ(world->Find<Text>("Hud/Beam/Back/Count")->String(), "1");
    EXPECT_FALSE(Shown("Hud/Beam/Ad"));
}

// The events waiting in the run's analytics queue, by name.
std::vector<nlohmann::json> Queued(test::TestWorld& w, const std::string& name) {
    std::vector<nlohmann::json> out;
    AnalyticsQueue* queue = w.GetEngine().Service<AnalyticsService>().Queue();
    // With no queue the result is empty, so a test that expects an event still fails on the size.
    if (!queue) return out;
    // At most 1000 events are looked at, and they stay in the queue: the ad test asks twice and
    // finds the same event both times.
    for (const auto& e : queue->Oldest(1000)) {
        const nlohmann::json j = nlohmann::json::parse(e.json);
        if (j["name"] == name) out.push_back(j["params"]);
    }
    return out;
}

TEST_F(Beam, WithNoChargeAndAnAdReadyTheButtonShowsItAndTheWatchedAdGivesOneCharge) {
    // The ad service is told to fill before the scene starts, so that ads requested during the
    // start can load in the 1.5 seconds that follow.
    world->GetEngine().Service<AdsService>().SetFill(AdFill::Fill);
    Begin({{"PowerupBeamCount", 0}, {"IsPowerupBeamActive", 1}});
    world->Seconds(1.5);  // the house ads load
    ASSERT_TRUE(AdsManager::Instance()->IsAnyAdReady());
    Click("Hud/Beam");
    world->Frames(1);
    const auto& ad = world->GetEngine().Service<AdsService>().CurrentAd();
    ASSERT_TRUE(ad.active);
    EXPECT_EQ(ad.kind, AdKind::Rewarded);
    EXPECT_FALSE(world->Find<TemporaryElement>("Hud/NoAds")->IsActive());
    const auto events = Queued(*world, "RewardedAD");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], nlohmann::json({{"Source", "PowerBeamButton"}}));
    EXPECT_EQ(Int("PowerupBeamCount"), 0) << "nothing before the ad was watched";
    // 360 frames, six seconds at 60 a second, pass before the ad's close button is clicked. The
    // charge is looked for only after that.
    world->Frames(6 * 60);
    Click("AdCanvas/Panel/Close");
    world->Frames(1);
    EXPECT_EQ(Int("PowerupBeamCount"), 1);
    EXPECT_EQ(world->Find<Text>("Hud/Beam/Back/Count")->String(), "1");
    EXPECT_FALSE(Shown("Hud/Beam/Ad"));
    // Still one event: closing the ad and receiving the charge queue no second one of this name.
    EXPECT_EQ(Queued(*world, "RewardedAD").size(), 1u);
}

// A creature and a nest of the built-in world, each pointed at in its turn.
TEST_F(Beam, TheBeamKillsACreatureOrANestItIsPointedAt) {
    for (const char* kind : {"Creature", "CreatureNest"}) {
        Begin();
        Content& content = world->GetContent();
        const glm::vec3 at{0, 0, -4};
        Object* target =
            content.Instantiate(*content.Assets().Get<Template>(kind), at, glm::quat(1, 0, 0, 0));
        ASSERT_NE(target, nullptr) << kind;
        CharacterHealth* health = target->GetComponent<CharacterHealth>();
        // Aims 0.6 above the target's origin, from 4 units away.
        Face(at + glm::vec3(0, 0.6f, 0), 4.0f);
        // Two frames of the normal ray run from the same place first, so the death seen later
        // comes from the boost and not from the placement or the spawn.
        world->Frames(2);
        EXPECT_TRUE(health->IsAlive()) << kind << ": the normal ray does not hurt it";
        Powerups().EnableRayPowerup();
        world->Frames(2);
        EXPECT_FALSE(health->IsAlive()) << kind;
        // The next kind gets a new world, so the running boost and the stored values of this round
        // are not carried over. Begin() at the top of the loop then starts the scene in it.
        world = std::make_unique<test::TestWorld>();
    }
}

TEST_F(Beam, TheBeamTakesTheBossHealthDown) {
    Begin({{"Level", 5}, {"CheckpointIndex", 5}});
    const std::string pit = "Island/Chunk5/View/Pit";
    // Standing on the Enter trigger sets the fight going. The boss is asked for only after 5.5
    // seconds, which leaves time for it to appear.
    FpsCharacter::LocalPlayer()->Teleport(
        world->Find(pit + "/Triggers/Enter")->GetTransform().Position(), glm::quat(1, 0, 0, 0));
    world->Seconds(5.5);
    Object* boss = world->Find<FantomPit>(pit)->Boss();
    ASSERT_NE(boss, nullptr);
    CharacterHealth* health = boss->GetComponent<Fantom>()->Health();
    const float before = health->CurrentHealth();
    Powerups().EnableRayPowerup();
    // The aim is taken last, from where the boss is at that moment, and a single frame follows, so
    // it is still right when the beam is used.
    Face(boss->GetTransform().Position(), 4.0f);
    world->Frames(1);
    // Only a drop is asked for, as one frame of the beam need not kill the boss.
    EXPECT_LT(health->CurrentHealth(), before);
}

// The first charge ever collected explains itself; I starts that talk at any time.
TEST_F(Beam, TheFirstChargeStartsItsConversationAndTheIKeyStartsItToo) {
    Begin();
    auto& dialogue = world->GetEngine().Service<DialogueSystem>();
    world->Tap(Key::I);
    world->Frames(1);
    ASSERT_TRUE(dialogue.IsConversationActive());
    EXPECT_EQ(dialogue.CurrentConversation()->Id(), 21);
    EXPECT_TRUE(Log::Contains("use", LogLevel::Info));
    // Ends the talk the key started, so that a conversation found active after the pickup can only
    // be the one the charge started.
    dialogue.StopConversation();
    world->Frames(1);
    const std::string charge = "Island/Chunk0/View/BeamCharge0";
    FpsCharacter::LocalPlayer()->Teleport(world->Find(charge)->GetTransform().Position(),
                                          glm::quat(1, 0, 0, 0));
    world->Seconds(1.0);
    ASSERT_EQ(Int("PowerupBeamCount"), 1);
    ASSERT_TRUE(dialogue.IsConversationActive());
    EXPECT_EQ(dialogue.CurrentConversation()->Id(), 21);
    // Compared through the localization lookup, so a change in the wording of the line does not
    // break the test.
    EXPECT_EQ(dialogue.CurrentLine().text, LocalizationManager::GetText("beam_intro_a"));
}

TEST_F(Beam, ACountOfChargesAtTheMostAnIntHoldsStaysThereWhenOneMoreIsCollected) {
    Begin({{"PowerupBeamCount", 2147483647}, {"IsPowerupBeamActive", 1}});
    const std::string charge = "Island/Chunk0/View/BeamCharge0";
    auto* position = &world->Find(charge)->GetTransform();
    FpsCharacter::LocalPlayer()->Teleport(position->Position(), glm::quat(1, 0, 0, 0));
    world->Seconds(1.0);
    // The charge is used up even though the count cannot grow.
    EXPECT_EQ(world->Find(charge), nullptr);
    // 2147483647 is the largest 32-bit int, and one more would overflow it, so the count has to be
    // capped before the addition.
    EXPECT_EQ(Int("PowerupBeamCount"), 2147483647);
}

// Something the beam hurts, standing in the sweep straight ahead of the vacuum.
TEST_F(Beam, TheWideBeamDamagesBeamDamageHandlersEveryFrame) {
    Begin();
    // With the view point 1.6 above the origin, the prop placed below at height 1.6 and z -6 is
    // centred four units straight ahead of z -10.
    FpsCharacter::LocalPlayer()->Teleport({0, 0, -10}, glm::quat(1, 0, 0, 0));
    Object* prop = world->Create("Prop");
    prop->SetLayer(world->GetEngine().GetLayers().NameToLayer("Sources"));
    prop->GetTransform().SetPosition({0, 1.6f, -6});
    prop->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    auto* health = prop->AddComponent<CharacterHealth>();
    prop->AddComponent<PowerupBeamDamageHandler>();
    world->Frames(1);
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 100.0f) << "the normal ray does not hurt it";
    Powerups().EnableRayPowerup();
    world->Frames(1);
    EXPECT_FALSE(health->IsAlive()) << "666 in one frame";
}

}  // namespace
}  // namespace islands
