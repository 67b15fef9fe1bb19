/*
 * Drives the factory vehicle through a whole running game, from progress seeded in the store to
 * clicks on its panel and the values written back. Each test calls StartAt first, because the
 * stored level and guide step decide whether the vehicle is there and whether using it opens the
 * panel or a talk. The player's route is use, activate, close, and both the stored activation and
 * the departure come with the Close click. Loading the scene again over the same store plays the
 * part of a restart.
 */
#include "economy/LevelChunk.h"
#include "economy/ResourceManager.h"
#include "factory/FactoryBlockUI.h"
#include "factory/FactoryObjectController.h"
#include "factory/SplineAgent.h"
#include "platform/core/Clock.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/InteractiveObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"
#include "scene/Rotatable.h"
#include "support/GameScene.h"
#include "ui/ManagerUI.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace islands {
namespace {

struct FactoryVehicle : test::GameScene {
    // Left empty so that the scene starts only once StartAt has filled the store.
    void SetUp() override {}
    // The store is filled before Start so that the scene comes up with these values. The default
    // guide step 6 is one past step 5, at which using the vehicle starts a talk instead of opening
    // the panel.
    void StartAt(int level, int guide = 6) {
        store.SetInt("Level", level);
        store.SetInt("CheckpointIndex", level);
        store.SetInt("GuideIndex", guide);
        Start();
    }
    FactoryObjectController& Vehicle() { return *FactoryObjectController::Instance(); }
    void UseVehicle() {
        ASSERT_TRUE(w.Find<InteractiveObject>("Factory")->Use(*FpsCharacter::LocalPlayer()));
        w.Frames(1);
    }
    void Click(const std::string& path) {
        w.Click(path);
        w.Frames(1);
    }
    bool FactoryShown() { return ManagerUI::Instance()->IsPanelShown(UiPanel::Factory); }
    glm::vec3 Station(int i) {
        return w
            .Find(std::string("Island/Chunk") + std::to_string(i) + "/View/Station" +
                  std::to_string(i))
            ->GetTransform()
            .Position();
    }
    int Wood() { return ResourceManager::Instance()->GetResourceCount(ResourceType::Wood); }
};

TEST_F(FactoryVehicle, ActivatedFromThePanelItSetsOutAndFeedingPaysPlanksOnTheWallClock) {
    StartAt(2);
    EXPECT_TRUE(w.Find("Factory/View")->ActiveInHierarchy());
    EXPECT_LT(glm::distance(Vehicle().GetTransform().Position(), Station(0)), 0.01f);
    UseVehicle();
    ASSERT_TRUE(FactoryShown());
    EXPECT_TRUE(w.Find("Hud/Factory/Content/Activate")->ActiveInHierarchy());
    Click("Hud/Factory/Content/Activate/Button");
    EXPECT_EQ(store.GetInt("IsFactoryActivated"), 0) << "stored only on the way out";
    Click("Hud/Factory/Close");
    EXPECT_FALSE(FactoryShown());
    EXPECT_EQ(store.GetInt("IsFactoryActivated"), 1);
    EXPECT_EQ(store.GetInt("LastCheckpointIndex"), 1) << "the destination, stored as it sets out";
    EXPECT_TRUE(Vehicle().Agent()->IsTravelling());

    ResourceManager::Instance()->AddResource(ResourceType::Wood, 5);
    UseVehicle();
    EXPECT_FALSE(w.Find("Hud/Factory/Content/Activate")->ActiveInHierarchy());
    Click("Hud/Factory/Content/Wood/AddMany");
    EXPECT_EQ(Wood(), 0);
    EXPECT_EQ(store.GetInt("ConversionAmount_Wood"), 5);
    Click("Hud/Factory/Content/Wood/AddMany");  // nothing left to feed
    EXPECT_EQ(store.GetInt("ConversionAmount_Wood"), 5);
    EXPECT_TRUE(w.Find("Factory/View/Working")->ActiveInHierarchy());
    // The panel has to close first, since the game is paused while it is open and the vehicle
    // would not travel.
    Click("Hud/Factory/Close");
    // The wall clock moves with the play, as it does headless.
    for (int i = 0; i < 11 * 60; ++i) {
        // The integer division gives 16, plus 1 makes 17 ms a frame, so 660 frames move the wall
        // clock 11.22 s. Five planks at two seconds each need 10 s.
        static_cast<ManualClock&>(w.GetEngine().GetClock())
            .Advance(std::chrono::milliseconds(1000 / 60 + 1));
        w.Frames(1);
    }
    EXPECT_EQ(store.GetInt("PlayerResourcePlanks"), 5);
    EXPECT_EQ(store.GetInt("ConversionAmount_Wood"), 0);
    w.Frames(2);
    EXPECT_FALSE(w.Find("Factory/View/Working")->ActiveInHierarchy());
    EXPECT_LT(glm::distance(Vehicle().GetTransform().Position(), Station(1)), 0.01f);

    // After a restart it stands at its station at once.
    ASSERT_TRUE(w.LoadScene("Default"));
    w.Frames(1);
    // With one frame run since the load, the vehicle has been placed at station 1 rather than
    // driven there again.
    EXPECT_LT(glm::distance(Vehicle().GetTransform().Position(), Station(1)), 0.01f);
}

TEST_F(FactoryVehicle, BelowItsLevelItIsHiddenAndAtTheGuidesStepItExplainsItself) {
    StartAt(0);
    EXPECT_FALSE(w.Find("Factory/View")->ActiveInHierarchy());
    ASSERT_TRUE(w.LoadScene("Default"));
    store.SetInt("Level", 2);
    store.SetInt("GuideIndex", 5);
    ASSERT_TRUE(w.LoadScene("Default"));
    w.Frames(2);
    UseVehicle();
    EXPECT_FALSE(FactoryShown());
    auto& dialogue = w.GetEngine().Service<DialogueSystem>();
    ASSERT_TRUE(dialogue.IsConversationActive());
    // Space moves the talk on; the limit of five taps keeps the loop from running forever if the
    // talk does not end.
    for (int i = 0; i < 5 && dialogue.IsConversationActive(); ++i) {
        w.Tap(Key::Space);
        w.Frames(1);
    }
    EXPECT_EQ(store.GetInt("GuideIndex"), 6);
    UseVehicle();
    EXPECT_TRUE(FactoryShown());
}

// At level 0 the hangar is empty to a player: nothing to bump into, nothing to use.
TEST_F(FactoryVehicle, BelowItsLevelAPlayerWalksThroughWhereItStandsAndUsesNothing) {
    StartAt(0);
    const glm::vec3 stand = Vehicle().GetTransform().Position();
    FpsCharacter* player = FpsCharacter::LocalPlayer();
    player->Teleport(stand - glm::vec3(0, 0, 2.5f), glm::quat(1, 0, 0, 0));
    w.Frames(2);
    // Taken after the start-up frames, so that only saves made by the walk and the key press would
    // raise it.
    const auto saves = store.SaveCount();
    w.Press(Key::W);
    // The walk goes from 2.5 in front of the spot to more than 1.5 behind it: over 4 units in 1.2
    // s, which a solid vehicle would block.
    w.Seconds(1.2);
    w.Release(Key::W);
    w.Frames(1);
    EXPECT_GT(player->GetTransform().Position().z, stand.z + 1.5f) << "walked through";
    player->Teleport(stand - glm::vec3(0, 0, 1.0f), glm::quat(1, 0, 0, 0));
    w.Frames(2);
    w.Tap(Key::E);
    w.Frames(2);
    EXPECT_FALSE(FactoryShown());
    EXPECT_FALSE(w.GetEngine().Service<DialogueSystem>().IsConversationActive());
    EXPECT_EQ(store.SaveCount(), saves) << "nothing stored";
    EXPECT_FALSE(w.Find<InteractiveObject>("Factory")->Use(*player));

    // The chunk of its level rises: it is there, solid and usable.
    LevelChunk::LevelReadyEvent().Raise(2);
    w.Frames(1);
    EXPECT_TRUE(w.Find("Factory/View")->ActiveInHierarchy());
    EXPECT_TRUE(w.Find<Collider>("Factory")->Enabled());
    EXPECT_TRUE(w.Find<InteractiveObject>("Factory")->Enabled());
}

TEST_F(FactoryVehicle, TheHangarDoorsOpenAsTheActivatedVehicleSetsOut) {
    StartAt(2);
    const std::string door = "Island/Chunk0/View/Hangar/DoorR";
    // How far the door stands from its opened angle, in degrees.
    const auto fromOpen = [&] {
        const glm::quat opened(glm::radians(glm::vec3(0, 100, 0)));
        const glm::quat now = w.Find(door)->GetTransform().LocalRotation();
        // Half the angle between two rotations is the acos of their dot product. The abs treats q
        // and -q as the same turn, and the min keeps rounding above 1 from giving NaN. A shut door
        // has a dot of cos 50° = 0.643, hence 100 degrees.
        return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(opened, now)))));
    };
    EXPECT_NEAR(fromOpen(), 100.0f, 0.5f) << "shut before the factory runs";
    UseVehicle();
    Click("Hud/Factory/Content/Activate/Button");
    Click("Hud/Factory/Close");
    w.Seconds(1.0);
    // A door's turn rests at its last frame's step, one frame short of its end.
    EXPECT_LT(fromOpen(), 5.0f);
    // Open at once on the next start.
    ASSERT_TRUE(w.LoadScene("Default"));
    w.Frames(1);
    EXPECT_LT(fromOpen(), 0.5f);
}

// The panel pauses the game; its counts still follow what is fed and made.
TEST_F(FactoryVehicle, TheOpenPanelShowsLiveCountsWhileTheGameIsPaused) {
    StartAt(2);
    UseVehicle();
    ASSERT_TRUE(FactoryShown());
    ASSERT_EQ(w.GetEngine().GetTime().TimeScale(), 0.0f);
    // Added with the panel already open, so a count filled in only on opening would not show 7.
    ResourceManager::Instance()->AddResource(ResourceType::Wood, 7);
    w.Frames(70);
    EXPECT_EQ(w.Find<Text>("Hud/Factory/Content/Wood/From/Count")->String(), "7");
}

TEST_F(FactoryVehicle, LeavingWithoutTheBackButtonStoresNoActivation) {
    StartAt(2);
    UseVehicle();
    Click("Hud/Factory/Content/Activate/Button");
    // Escape closes the panel as Close does, but the activation clicked just before is dropped
    // instead of stored.
    w.Tap(Key::Escape);
    w.Frames(1);
    EXPECT_FALSE(FactoryShown());
    EXPECT_EQ(store.GetInt("IsFactoryActivated"), 0);
    EXPECT_FALSE(Vehicle().Agent()->IsTravelling());
}

}  // namespace
}  // namespace islands
