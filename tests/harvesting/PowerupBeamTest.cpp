#include "core/PlayerData.h"
#include "harvesting/InputVacuum.h"
#include "harvesting/MyCharacter.h"
#include "harvesting/PowerupBeamCollectable.h"
#include "harvesting/PowerupBeamDamageHandler.h"
#include "harvesting/PowerupController.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/FpsInventory.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/ShopScene.h"
#include "ui/TemporaryElement.h"

namespace islands {
namespace {

struct Beam : test::ShopScene {
    PowerupController& Powerups() { return *MyCharacter::Instance()->Powerups(); }
    bool Shown(const std::string& path) { return world->Find(path)->ActiveInHierarchy(); }
    float TimerFill() { return world->Find<Image>("Hud/BeamTimer/Fill")->FillAmount(); }
};

TEST_F(Beam, AChargeSpentFromTheButtonStartsATimedBoostOfTheVacuum) {
    Begin({{"PowerupBeamCount", 2}, {"IsPowerupBeamActive", 1}, {"UpgradeRank_Pistol", 0}});
    ASSERT_TRUE(Shown("Hud/Beam"));
    EXPECT_EQ(world->Find<Text>("Hud/Beam/Back/Count")->String(), "2");
    EXPECT_EQ(FpsCharacter::LocalPlayer()->Inventory()->SelectedSlot(), 1);
    auto* vacuum = world->Find<InputVacuum>("Player/Camera/Vacuum");
    EXPECT_FLOAT_EQ(vacuum->VacuumPower(), 100.0f);
    Click("Hud/Beam");
    EXPECT_EQ(Int("PowerupBeamCount"), 1);
    EXPECT_EQ(world->Find<Text>("Hud/Beam/Back/Count")->String(), "1");
    EXPECT_TRUE(Powerups().IsRay());
    EXPECT_EQ(FpsCharacter::LocalPlayer()->Inventory()->SelectedSlot(), 0) << "the vacuum in hand";
    EXPECT_TRUE(Shown("Hud/BeamTimer"));
    EXPECT_FLOAT_EQ(vacuum->VacuumPower(), 300.0f);
    EXPECT_FLOAT_EQ(vacuum->DetectionDistance(), 8.0f);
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

TEST_F(Beam, ACountOfChargesAtTheMostAnIntHoldsStaysThereWhenOneMoreIsCollected) {
    Begin({{"PowerupBeamCount", 2147483647}, {"IsPowerupBeamActive", 1}});
    const std::string charge = "Island/Chunk0/View/BeamCharge0";
    auto* position = &world->Find(charge)->GetTransform();
    FpsCharacter::LocalPlayer()->Teleport(position->Position(), glm::quat(1, 0, 0, 0));
    world->Seconds(1.0);
    EXPECT_EQ(world->Find(charge), nullptr);
    EXPECT_EQ(Int("PowerupBeamCount"), 2147483647);
}

// Something the beam hurts, standing in the sweep straight ahead of the vacuum.
TEST_F(Beam, TheWideBeamDamagesBeamDamageHandlersEveryFrame) {
    Begin();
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
