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
#include "support/GameScene.h"
#include "ui/ManagerUI.h"

#include <gtest/gtest.h>

namespace islands {
namespace {

struct FactoryVehicle : test::GameScene {
    void SetUp() override {}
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
    Click("Hud/Factory/Close");
    // The wall clock moves with the play, as it does headless.
    for (int i = 0; i < 11 * 60; ++i) {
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
    for (int i = 0; i < 5 && dialogue.IsConversationActive(); ++i) {
        w.Tap(Key::Space);
        w.Frames(1);
    }
    EXPECT_EQ(store.GetInt("GuideIndex"), 6);
    UseVehicle();
    EXPECT_TRUE(FactoryShown());
}

TEST_F(FactoryVehicle, LeavingWithoutTheBackButtonStoresNoActivation) {
    StartAt(2);
    UseVehicle();
    Click("Hud/Factory/Content/Activate/Button");
    w.Tap(Key::Escape);
    w.Frames(1);
    EXPECT_FALSE(FactoryShown());
    EXPECT_EQ(store.GetInt("IsFactoryActivated"), 0);
    EXPECT_FALSE(Vehicle().Agent()->IsTravelling());
}

}  // namespace
}  // namespace islands
