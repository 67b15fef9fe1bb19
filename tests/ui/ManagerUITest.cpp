/*
 * Drives the game's interface through ManagerUI and checks what a player would see of it: which
 * panels are shown, whether game time stands still, which buttons exist for the item in hand. Most
 * tests share a fixture that supplies the loaded world as w and the saved settings as store. Input
 * goes in as key taps, clicks on object paths or direct calls, frames are run where the effect
 * needs them, and the checks then read panel state, object activity or the time scale. That scale
 * links the modal panels with the timed parts, since a stopped clock also holds back routines and
 * notices. The last test builds a small scene of its own instead.
 */
#include "economy/ResourceIndicator.h"
#include "harvesting/FirstAidKitController.h"
#include "harvesting/MyCharacter.h"
#include "localization/LocalizationManager.h"
#include "platform/content/Template.h"
#include "platform/core/Routine.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/fps/Firearm.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/FpsInventory.h"
#include "platform/fps/FpsItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/WindowInput.h"
#include "support/GameScene.h"
#include "ui/FantomHealthBlock.h"
#include "ui/ManagerUI.h"
#include "ui/TemporaryElement.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace islands {
namespace {

using ManagerUIScene = test::GameScene;

// A probe for game time: done turns true only once the coroutine's wait has run out, so a test can
// tell stopped time from slow time by looking at one flag.
class GameTimeRoutine final : public Component {
public:
    bool done = false;
    void Begin(float seconds) { StartRoutine(Run(seconds)); }

private:
    Routine Run(float seconds) {
        co_await Wait::Seconds(seconds);
        done = true;
    }
};

// Dereferences the instance directly, so a scene with a ManagerUI must be loaded by the time it is
// called.
ManagerUI& Ui() {
    return *ManagerUI::Instance();
}

TEST_F(ManagerUIScene, StartsWithEveryPanelHiddenButTheDialogueHolder) {
    ASSERT_NE(ManagerUI::Instance(), nullptr);
    for (const UiPanel p : {UiPanel::Pause, UiPanel::Shop, UiPanel::Factory, UiPanel::Prelude,
                            UiPanel::Epilogue, UiPanel::LootBlock}) {
        // A missing panel must not pass for a hidden one, so its existence is asserted before its
        // state is read.
        ASSERT_NE(Ui().Panel(p), nullptr) << EnumName(p);
        EXPECT_FALSE(Ui().IsPanelShown(p)) << EnumName(p);
    }
    EXPECT_TRUE(Ui().IsPanelShown(UiPanel::DialogueHolder));
    EXPECT_FALSE(Ui().IsInteractButtonShown());
    EXPECT_NE(Ui().FantomHealthBlock(), nullptr);
    EXPECT_NE(Ui().PowerupBeamTimerBlock(), nullptr);
    EXPECT_NE(Ui().NoAdsBlock(), nullptr);
}

TEST_F(ManagerUIScene, TheIndicatorsShowWoodStonePlanksInOrder) {
    const ResourceType order[] = {ResourceType::Wood, ResourceType::Stone, ResourceType::Planks};
    const char* paths[] = {"Hud/Wood", "Hud/Stone", "Hud/Planks"};
    for (int i = 0; i < 3; ++i) {
        auto* indicator = w.Find<ResourceIndicator>(paths[i]);
        ASSERT_NE(indicator, nullptr);
        EXPECT_TRUE(indicator->IsInit());
        EXPECT_EQ(Ui().GetResourceIndicator(order[i]), indicator);
    }
    // Money is a valid resource type but has no indicator in this scene, and the lookup answers
    // with null instead of one of the other three.
    EXPECT_EQ(Ui().GetResourceIndicator(ResourceType::Money), nullptr);
}

// The pause button and the panel's close button, clicked as the player would.
TEST_F(ManagerUIScene, AModalPanelStopsGameTimeAndClosingRestoresThePreviousScale) {
    auto* routine = w.Create("Routine")->AddComponent<GameTimeRoutine>();
    // The scale starts at 0.5 and not at 1, so that the check after closing can tell restoring the
    // previous scale from resetting it to normal speed.
    w.GetEngine().SetTimeScale(0.5f);
    routine->Begin(2.0f);
    w.Click("Hud/Touch/PauseButton");
    w.Frames(1);
    ASSERT_TRUE(Ui().IsPanelShown(UiPanel::Pause));
    EXPECT_EQ(w.GetEngine().GetTime().TimeScale(), 0.0f);
    EXPECT_TRUE(w.GetEngine().GetPlatform().CursorVisible());
    // At the old scale of 0.5 these ten seconds would be five seconds of game time, well over the
    // routine's two, so an unfinished routine shows that time really stood still.
    w.Frames(600);  // ten seconds of frames
    EXPECT_FALSE(routine->done);
    w.Click("Hud/Pause/Content/Resume");
    w.Frames(1);
    EXPECT_FALSE(Ui().IsPanelShown(UiPanel::Pause));
    EXPECT_EQ(w.GetEngine().GetTime().TimeScale(), 0.5f);
    w.Seconds(2.1);
    EXPECT_TRUE(routine->done);
}

// Where the window's mouse lands: the pause button, then the open panel's resume button.
TEST_F(ManagerUIScene, TheMouseFindsThePauseButtonAndThePanelsResumeButton) {
    UiSystem& ui = w.GetEngine().Service<UiSystem>();
    // The point is given together with the window size it belongs to, here a 1920 by 1080 window.
    Button* pause = ui.HitTest({1852.0f, 59.0f}, {1920.0f, 1080.0f});
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(WindowInput::ButtonPath(*pause), "Hud/Touch/PauseButton");
    // The same point is tested before and after opening the panel. Finding nothing now proves that
    // a button inside a hidden panel cannot be hit.
    EXPECT_EQ(ui.HitTest({960.0f, 633.0f}, {1920.0f, 1080.0f}), nullptr);
    pause->Click();
    Button* resume = ui.HitTest({960.0f, 633.0f}, {1920.0f, 1080.0f});
    ASSERT_NE(resume, nullptr);
    EXPECT_EQ(WindowInput::ButtonPath(*resume), "Hud/Pause/Content/Resume");
}

// The HUD is drawn in its tree's order: the guide's hint goes under the ad countdown and
// under every panel.
TEST_F(ManagerUIScene, TheGuidesHintIsDrawnUnderTheAdCountdownAndTheModalPanels) {
    const std::vector<Object*>& hud = w.Find("Hud")->Children();
    // Returns a child's index in the HUD. An absent name fails the expectation but does not stop
    // the test; its index is then the number of children, larger than that of any real child.
    const auto place = [&](const std::string& name) {
        const auto it = std::find_if(hud.begin(), hud.end(),
                                     [&](const Object* o) { return o->Name() == name; });
        EXPECT_NE(it, hud.end()) << name;
        return it - hud.begin();
    };
    for (const char* above : {"AdNotification", "Pause", "Shop", "Factory"})
        EXPECT_LT(place("Guide"), place(above)) << above;
}

TEST_F(ManagerUIScene, AimingAtTheMerchantShowsHisTooltip) {
    EXPECT_FALSE(w.Find("Hud/Tooltip/Box")->ActiveSelf());
    // The identity rotation matters as much as the position, because the tooltip depends on what
    // the player is aiming at. Two frames let the aim and then the interface catch up.
    FpsCharacter::LocalPlayer()->Teleport({6, 0, -14}, glm::quat(1, 0, 0, 0));
    w.Frames(2);
    // Stricter than the ActiveSelf checks around it: the parents of the box have to be active too,
    // or the player would see nothing.
    ASSERT_TRUE(w.Find("Hud/Tooltip/Box")->ActiveInHierarchy());
    EXPECT_EQ(w.Find<Text>("Hud/Tooltip/Box/Name")->String(),
              LocalizationManager::GetText("merchant_name"));
    EXPECT_EQ(w.Find<Text>("Hud/Tooltip/Box/Action")->String(),
              "E " + LocalizationManager::GetText("tooltipTalk"));
    FpsCharacter::LocalPlayer()->Teleport({0, 0, -10}, glm::quat(1, 0, 0, 0));
    w.Frames(2);
    EXPECT_FALSE(w.Find("Hud/Tooltip/Box")->ActiveSelf());
}

TEST_F(ManagerUIScene, ClosingOneModalPanelKeepsTheGamePausedWhileAnotherIsOpen) {
    Ui().ShowShop(true);
    Ui().ShowFactory(true);
    Ui().ShowShop(false);
    // The shop was opened first and is closed first, so its closing must not bring back the scale
    // of 1 that was in force before it opened. Only when the factory closes too, and no modal
    // panel is left, does time run again.
    EXPECT_EQ(w.GetEngine().GetTime().TimeScale(), 0.0f);
    Ui().ShowFactory(false);
    EXPECT_EQ(w.GetEngine().GetTime().TimeScale(), 1.0f);
    // Closing what is not open leaves the game as it is.
    w.GetEngine().SetTimeScale(0.25f);
    // A scale of 0.25 is neither the paused 0 nor the earlier 1, so an unwanted pause or restore
    // would show up in the value.
    Ui().ShowShop(false);
    EXPECT_EQ(w.GetEngine().GetTime().TimeScale(), 0.25f);
}

TEST_F(ManagerUIScene, EscapeClosesTheOpenPanelsOneByOne) {
    // The order of opening counts: the pause menu comes second, and the first Escape must take it
    // and leave the prelude for the next one.
    Ui().ShowPreludePanel();
    Ui().ShowPauseMenu(true);
    w.Tap(Key::Escape);
    w.Frames(1);
    EXPECT_FALSE(Ui().IsPanelShown(UiPanel::Pause));
    EXPECT_TRUE(Ui().IsPanelShown(UiPanel::Prelude));
    // The prelude is still open here, yet time runs at full speed, so unlike the pause menu it
    // does not hold the game.
    EXPECT_EQ(w.GetEngine().GetTime().TimeScale(), 1.0f);
    w.Tap(Key::Escape);
    w.Frames(1);
    EXPECT_FALSE(Ui().IsPanelShown(UiPanel::Prelude));
    w.Click("Hud/Epilogue/Content/Back");  // hidden: the click is ignored
    w.Frames(1);
    Ui().ShowEpiloguePanel();
    w.Tap(Key::Escape);
    w.Frames(1);
    EXPECT_FALSE(Ui().IsPanelShown(UiPanel::Epilogue));
    // The dialogue holder counts as a shown panel but is not one that Escape may close; it has
    // outlasted all three taps.
    EXPECT_TRUE(Ui().IsPanelShown(UiPanel::DialogueHolder));
}

TEST_F(ManagerUIScene, LHidesTheWholeInterfaceAndShowsItAgain) {
    auto* canvas = w.Find<Canvas>("Hud");
    w.Tap(Key::L);
    w.Frames(1);
    EXPECT_FALSE(Ui().IsInterfaceShown());
    // Hiding works by disabling the canvas, so the panels keep their own shown or hidden state
    // underneath.
    EXPECT_FALSE(canvas->Enabled());
    w.Tap(Key::L);
    w.Frames(1);
    EXPECT_TRUE(Ui().IsInterfaceShown());
    EXPECT_TRUE(canvas->Enabled());
}

TEST_F(ManagerUIScene, TheFireButtonHidesWhileTheVacuumIsInHand) {
    FpsInventory* inventory = FpsCharacter::LocalPlayer()->Inventory();
    ASSERT_EQ(inventory->SelectedSlot(), 0);
    EXPECT_FALSE(Ui().IsFireButtonShown());
    inventory->SelectSlot(2);
    // No frame is run between selecting a slot and asking, so the answer has to follow the
    // selection at once.
    EXPECT_TRUE(Ui().IsFireButtonShown());
    inventory->SelectSlot(0);
    EXPECT_FALSE(Ui().IsFireButtonShown());
}

TEST_F(ManagerUIScene, TheFireButtonPullsTheTriggerOfAGunInHand) {
    w.GetEngine().GetPlatform().SetIsMobile(true);  // the phone's button
    Template* gun = w.GetContent().Assets().Add<Template>("TouchGun");
    // Slots count from 0 while the number keys count from 1: a quick slot of 1 is the one that the
    // Alpha2 tap below selects.
    gun->SetJson(nlohmann::json::parse(R"({"name": "Gun", "components": [
        {"type": "FpsItem", "_identifier": 77, "_printableName": "Gun", "_quantity": 1, "_quickSlot": 1},
        {"type": "Wieldable"}, {"type": "Firearm", "_damage": 1, "_fireInterval": 0.2, "_range": 10}]})"));
    FpsInventory* inventory = FpsCharacter::LocalPlayer()->Inventory();
    FpsItem* item = inventory->AddFromTemplate(*gun);
    ASSERT_NE(item, nullptr);
    int shots = 0;
    item->GetComponent<Firearm>()->ShotFiredEvent.Subscribe([&](const Firearm::Shot&) { ++shots; });
    w.Tap(Key::Alpha2);
    w.Frames(1);
    ASSERT_TRUE(Ui().IsFireButtonShown());
    w.Click("Hud/Touch/Phone/Fire");
    // Thirty frames are half a second, over twice the fire interval of 0.2 s. That leaves room for
    // further shots if the click left the trigger pulled, so a count of one also shows that it was
    // let go.
    w.Frames(30);
    EXPECT_EQ(shots, 1);
}

TEST_F(ManagerUIScene, TheAidButtonUsesAKit) {
    w.GetEngine().GetPlatform().SetIsMobile(true);  // the phone's button
    // The phone's controls get a frame to appear after the switch to mobile, as a click on a
    // hidden button is ignored.
    w.Frames(1);
    MyCharacter::Instance()->Aid()->AddAids(1);
    CharacterHealth* health = FpsCharacter::LocalPlayer()->Health();
    health->AddDamage(30.0f);
    w.Click("Hud/Touch/Phone/AidButton");
    w.Frames(1);
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 100.0f);
    // The default of -1 tells a stored amount of 0 from a key that was never written, so this
    // proves that using the kit was saved.
    EXPECT_EQ(store.GetInt("InventoryItemAmount_AidKit", -1), 0);
}

TEST_F(ManagerUIScene, TheBarsShowAndFill) {
    FantomHealthBlock* bar = Ui().FantomHealthBlock();
    bar->Enable(true);
    // Health is passed as a fraction of the whole, and the image's fill takes the same number.
    bar->UpdateHealth(0.25f);
    EXPECT_TRUE(bar->GetObject().ActiveSelf());
    EXPECT_FLOAT_EQ(w.Find<Image>("Hud/FantomHealth/Fill")->FillAmount(), 0.25f);
    bar->Enable(false);
    EXPECT_FALSE(bar->GetObject().ActiveSelf());
}

TEST_F(ManagerUIScene, TheNoAdsNoticeWaitsWhilePausedAndRestartsWhenShownAgain) {
    TemporaryElement* notice = Ui().NoAdsBlock();
    notice->Show();
    w.Seconds(2.0);
    notice->Show();  // a fresh 3 s
    // Four seconds have passed since the first Show, more than the notice's three. It is still up
    // only because the second Show restarted the count, which now has one second left.
    w.Seconds(2.0);
    EXPECT_TRUE(notice->GetObject().ActiveSelf());
    Ui().ShowShop(true);
    // Five seconds of frames against the one second left: the notice stays because its countdown
    // uses game time, which the open shop has stopped. Its close button must still work in that
    // state.
    w.Frames(300);
    EXPECT_TRUE(notice->GetObject().ActiveSelf());
    w.Click("Hud/NoAds/Close");
    w.Frames(1);
    EXPECT_FALSE(notice->GetObject().ActiveSelf());
    EXPECT_FALSE(notice->IsActive());
    // The shop has to close first, or the countdown of the next Show would never move.
    Ui().ShowShop(false);
    notice->Show();
    w.Seconds(3.1);
    EXPECT_FALSE(notice->GetObject().ActiveSelf());
}

// All five indicators are set to Money in the scene, so finding Wood, Stone and Planks on the
// first three proves that ManagerUI assigned them. The two left over have no resource to show and
// are hidden.
TEST(ManagerUI, FillsTheFirstIndicatorsAndHidesTheRestAndASecondCopyGoes) {
    test::TestWorld w;
    std::string indicators, refs;
    for (int i = 0; i < 5; ++i) {
        // The comma goes before every entry but the first, so for i = 1 the text added starts with
        // a comma and the object named I1, and the list stays valid JSON.
        indicators += std::string(i ? "," : "") + R"({"name": "I)" + std::to_string(i) +
                      R"(", "components": [{"type": "ResourceIndicator", "_material": "Money"}]})";
        refs += std::string(i ? "," : "") + "\"Hud/I" + std::to_string(i) + "\"";
    }
    w.File("scenes/Default.json", R"({"objects": [
        {"name": "Services", "components": [{"type": "ResourceManager"}]},
        {"name": "Hud", "components": [{"type": "Canvas"}, {"type": "ManagerUI", "_resourceIndicators": [)" +
                                      refs + R"(]}], "children": [)" + indicators + R"(]},
        {"name": "Second", "components": [{"type": "ManagerUI"}]}]})");
    ASSERT_TRUE(w.LoadContent()) << w.ContentError();
    ASSERT_TRUE(w.LoadScene("Default"));
    w.Frames(2);
    ManagerUI* ui = ManagerUI::Instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(&ui->GetObject(), w.Find("Hud"));
    // Hud comes first in the scene and keeps the instance; the later copy is removed together with
    // its whole object, not just its component.
    EXPECT_EQ(w.Find("Second"), nullptr);
    const ResourceType shown[] = {ResourceType::Wood, ResourceType::Stone, ResourceType::Planks};
    for (int i = 0; i < 5; ++i) {
        auto* indicator = w.Find<ResourceIndicator>("Hud/I" + std::to_string(i));
        EXPECT_EQ(indicator->GetObject().ActiveSelf(), i < 3) << i;
        if (i < 3) {
            EXPECT_TRUE(indicator->CompareMaterial(shown[i])) << i;
        }
    }
}

}  // namespace
}  // namespace islands
