/*
 * Checks the main menu and the pause panel against the saved settings: what the menu offers for a
 * given save, what it erases or keeps, and how play moves between the menu and the game scene. The
 * menu tests each build a world and, where a certain save is needed, write its keys before the
 * menu scene is loaded, because the menu acts on them as it starts. Those that look for a backup
 * put a settings file in a scratch folder. The pause tests at the end start inside a loaded game,
 * which they leave and enter again through the same store.
 */
#include "ScratchFolder.h"
#include "audio/SoundPlayer.h"
#include "core/PlayerData.h"
#include "inventory/InventoryItemData.h"
#include "inventory/InventoryManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Platform.h"
#include "platform/core/Scene.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/GameScene.h"
#include "support/TestWorld.h"
#include "ui/ManagerUI.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace islands {
namespace {

using test::TestWorld;

// The reset goes ahead only with a level above 0 and no IsWiped mark. The middle case still has 70
// wood at level 0 and keeps it, so the level decides and not the resources.
TEST(Menu, TheOneTimeResetWipesOnlyOldProgressOncePaysItsRewardAndKeepsACopy) {
    struct Case {
        const char* what;
        int level;
        bool wiped;
        bool expectWipe;
    };
    const Case cases[] = {{"old progress", 3, false, true},
                          {"no progress", 0, false, false},
                          {"reset before", 5, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a folder of its own, so a copy made by one case cannot be found by the
        // next.
        ScratchFolder dir;
        const auto path = dir.Path() / "settings.db";
        TestWorld w;
        w.GetEngine().SetSettings(SettingsStore::Open(path));
        // Taken after SetSettings, since the reference must be to the store that the engine now
        // uses.
        SettingsStore& store = w.GetEngine().GetSettings();
        store.SetInt("Level", c.level);
        store.SetInt("PlayerResourceWood", 70);
        // Otherwise the key is left out altogether, as in a save from before the reset existed,
        // and not stored as 0.
        if (c.wiped) store.SetInt("IsWiped", 1);
        store.Save();
        ASSERT_TRUE(w.LoadBuiltInContent()) << w.ContentError();
        ASSERT_TRUE(w.LoadScene("Menu"));
        w.Frames(2);
        // The mark is expected in every case, even where nothing was wiped. A player without
        // progress is thereby settled too and will not lose a later island.
        EXPECT_EQ(store.GetInt("IsWiped"), 1);
        EXPECT_EQ(w.Find("Menu/Wipe")->ActiveSelf(), c.expectWipe);
        auto copy = path;
        // Appends to the file name, giving settings.db.before-reset beside the original.
        copy += ".before-reset";
        if (c.expectWipe) {
            EXPECT_FALSE(store.HasKey("Level"));
            EXPECT_FALSE(store.HasKey("PlayerResourceWood"));
            EXPECT_EQ(store.GetInt("PlayerResourceMoney"), 500);
            EXPECT_EQ(w.Find<Text>("Menu/Wipe/Reward")->String(), "500");
            // The copy opens as a full settings store with the old values in it, so it must have
            // been made before the keys were erased.
            auto old = SettingsStore::Open(copy);
            EXPECT_EQ(old->GetInt("Level"), c.level);
            EXPECT_EQ(old->GetInt("PlayerResourceWood"), 70);
            // Once only: the next start finds the reset done.
            ASSERT_TRUE(w.LoadScene("Menu"));
            w.Frames(2);
            EXPECT_FALSE(w.Find("Menu/Wipe")->ActiveSelf());
            // Still 500: a second payment would have raised the amount.
            EXPECT_EQ(store.GetInt("PlayerResourceMoney"), 500);
        } else {
            EXPECT_EQ(store.GetInt("Level"), c.level);
            EXPECT_EQ(store.GetInt("PlayerResourceWood"), 70);
            EXPECT_FALSE(std::filesystem::exists(copy));
        }
    }
}

TEST(Menu, ContinueLoadsTheGameSceneAndSettingsShowTheStoredSensitivity) {
    TestWorld w;
    w.GetEngine().GetSettings().SetFloat("SenseRatio", 2.0f);
    ASSERT_TRUE(w.LoadBuiltInContent()) << w.ContentError();
    ASSERT_TRUE(w.LoadScene("Menu"));
    w.Frames(2);
    w.Click("Menu/SettingsButton");
    w.Frames(1);
    ASSERT_TRUE(w.Find("Menu/Settings")->ActiveSelf());
    EXPECT_FLOAT_EQ(w.Find<Slider>("Menu/Settings/Sense")->Value(), 2.0f);
    // Both clicks are made without a frame between them, so Continue has to work right after the
    // settings panel is closed.
    w.Click("Menu/Settings/Close");
    w.Click("Menu/Continue");
    w.Frames(2);
    // GameServices belongs to the game scene and Menu to the menu scene, so the two lookups
    // together show that one has replaced the other.
    EXPECT_NE(w.Find("GameServices"), nullptr);
    EXPECT_EQ(w.Find("Menu"), nullptr);
}

// Either key is watched for progress, and the second case shows that a guide step of 1 is enough
// while the level is still 0.
TEST(Menu, ContinueIsOfferedOnlyWhenTheSaveHasAnIslandToGoOnWith) {
    struct Case {
        const char* what;
        int guideStep;
        int level;
        bool continues;
    };
    const Case cases[] = {{"a fresh save", 0, 0, false},
                          {"the prelude read", 1, 0, true},
                          {"chunks delivered", 4, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld w;
        SettingsStore& store = w.GetEngine().GetSettings();
        store.SetInt("GuideIndex", c.guideStep);
        store.SetInt("Level", c.level);
        // Without this mark the one-time reset would run on load and wipe the case with level 2
        // before Continue could be judged.
        store.SetInt("IsWiped", 1);
        ASSERT_TRUE(w.LoadBuiltInContent()) << w.ContentError();
        ASSERT_TRUE(w.LoadScene("Menu"));
        w.Frames(2);
        EXPECT_EQ(w.Find("Menu/Continue")->ActiveSelf(), c.continues);
        for (const char* always : {"Menu/Play", "Menu/SettingsButton", "Menu/Quit"})
            EXPECT_TRUE(w.Find(always)->ActiveSelf()) << always;
    }
}

// A new game on a save with progress asks first; cancelled it changes nothing, confirmed it
// erases the island in one commit but keeps the player's own settings and the reset's mark.
TEST(Menu, ANewGameAsksBeforeErasingTheIslandAndKeepsThePlayersSettings) {
    ScratchFolder dir;
    const auto path = dir.Path() / "settings.db";
    TestWorld w;
    w.GetEngine().SetSettings(SettingsStore::Open(path));
    SettingsStore& store = w.GetEngine().GetSettings();
    // Two kinds of keys are mixed on purpose: progress that a new game must erase, and the
    // sensitivity, volume, key binding and window size that it must leave alone.
    store.SetInt("GuideIndex", 5);
    store.SetInt("Level", 3);
    store.SetInt("IsWiped", 1);
    store.SetInt("PlayerResourceWood", 70);
    store.SetInt("InventoryItemAmount_AidKit", 2);
    store.SetFloat("SenseRatio", 2.5f);
    store.SetFloat("SoundVolume", 0.4f);
    store.SetString("KeyBinding_Jump", "F");
    store.SetInt("WindowWidth", 1600);
    store.Save();
    ASSERT_TRUE(w.LoadBuiltInContent()) << w.ContentError();
    ASSERT_TRUE(w.LoadScene("Menu"));
    w.Frames(2);
    w.Click("Menu/Play");
    w.Frames(1);
    // Play only opens the question here. The menu scene stays loaded until Yes is clicked, which
    // is why cancelling has nothing to undo.
    ASSERT_TRUE(w.Find("Menu/Confirm")->ActiveSelf());
    w.Click("Menu/Confirm/No");
    w.Frames(1);
    EXPECT_FALSE(w.Find("Menu/Confirm")->ActiveSelf());
    EXPECT_EQ(store.GetInt("Level"), 3);
    EXPECT_NE(w.Find("Menu"), nullptr);

    // The run's kits were read before: the new island does not get them back.
    ASSERT_EQ(InventoryManager::GetItemData(InventoryItem::AidKit)->Amount(), 2);
    w.Click("Menu/Play");
    w.Frames(1);
    w.Click("Menu/Confirm/Yes");
    w.Frames(2);
    // at() throws when no commit carries this name, so the test fails for a missing commit as well
    // as for a split one. With a single commit, no half-erased save can be left on disk.
    EXPECT_EQ(store.CommitsByAction().at("new game"), 1u) << "the new game is one commit";
    // This reads the item data in memory, which held 2 a moment ago. Erasing the key alone would
    // leave that old amount in play and let it be saved again.
    EXPECT_EQ(InventoryManager::GetItemData(InventoryItem::AidKit)->Amount(),
              InventoryManager::GetDefaultAmount(InventoryItem::AidKit));
    EXPECT_EQ(w.Find("Menu"), nullptr);
    EXPECT_NE(w.Find("GameServices"), nullptr);
    EXPECT_TRUE(ManagerUI::Instance()->IsPanelShown(UiPanel::Prelude)) << "from the start";
    for (const char* erased : {"Level", "PlayerResourceWood"})
        EXPECT_FALSE(store.HasKey(erased)) << erased;
    // With its key gone the level reads as 0, the same as on a fresh save.
    EXPECT_EQ(PlayerData::Level(), 0);
    EXPECT_FLOAT_EQ(store.GetFloat("SenseRatio"), 2.5f);
    EXPECT_FLOAT_EQ(store.GetFloat("SoundVolume"), 0.4f);
    EXPECT_EQ(store.GetString("KeyBinding_Jump"), "F");
    EXPECT_EQ(store.GetInt("WindowWidth"), 1600);
    EXPECT_EQ(store.GetInt("IsWiped"), 1) << "the one-time reset stays done";
    auto copy = path;
    copy += ".before-new-game";
    // The copy still has level 3, so it was taken before the erasing and holds the island the
    // player gave up.
    EXPECT_EQ(SettingsStore::Open(copy)->GetInt("Level"), 3);
}

TEST(Menu, ANewGameOnAFreshSaveStartsAtOnceAndQuitEndsTheRun) {
    TestWorld w;
    w.GetEngine().GetSettings().SetInt("GuideIndex", 0);
    ASSERT_TRUE(w.LoadBuiltInContent()) << w.ContentError();
    ASSERT_TRUE(w.LoadScene("Menu"));
    w.Frames(2);
    w.Click("Menu/Quit");
    w.Frames(1);
    // Quitting is only a request that the platform keeps. The world goes on running in the test,
    // so Play can still be clicked afterwards.
    EXPECT_TRUE(w.GetEngine().GetPlatform().QuitRequested());
    // There is no progress to lose, so this one click leads straight into the game without the
    // confirmation.
    w.Click("Menu/Play");
    w.Frames(2);
    EXPECT_NE(w.Find("GameServices"), nullptr);
}

// A desktop window has every setting in its own panel, as the pause panel's Settings opens;
// headless and on a phone the menu keeps its sensitivity slider.
TEST(Menu, SettingsOpenTheWindowsOwnPanelWhereOneExistsAndTheSliderOtherwise) {
    struct Case {
        const char* what;
        bool window;
        bool mobile;
        bool expectWindowPanel;
    };
    // The third case sets both flags, and the phone wins: it gets the slider even though a window
    // with its own settings exists.
    const Case cases[] = {{"desktop window", true, false, true},
                          {"headless", false, false, false},
                          {"phone in a window", true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld w;
        Platform& platform = w.GetEngine().GetPlatform();
        // Both flags are set before the scene loads, so the menu sees the right platform from its
        // first frame.
        platform.SetHasWindowSettings(c.window);
        platform.SetIsMobile(c.mobile);
        ASSERT_TRUE(w.LoadBuiltInContent()) << w.ContentError();
        ASSERT_TRUE(w.LoadScene("Menu"));
        w.Frames(2);
        w.Click("Menu/SettingsButton");
        w.Frames(1);
        // Exactly one of the two must open. Taking the request also clears it.
        EXPECT_EQ(platform.TakeSettingsRequest(), c.expectWindowPanel);
        EXPECT_EQ(w.Find("Menu/Settings")->ActiveSelf(), !c.expectWindowPanel);
    }
}

// The menu's music is not cut with the menu: it goes on under the game's first frames, lower
// and lower, and leaves once silent.
TEST(Menu, TheMusicFadesOutAcrossTheLoadIntoTheGame) {
    TestWorld w;
    w.GetEngine().GetSettings().SetInt("GuideIndex", 0);
    ASSERT_TRUE(w.LoadBuiltInContent()) << w.ContentError();
    ASSERT_TRUE(w.LoadScene("Menu"));
    w.Frames(2);
    auto* music = w.Find<SoundPlayer>("Music");
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(music->Source()->IsPlaying());
    // Read before the click, while nothing is fading yet, as the measure for the later volumes.
    const float full = music->Source()->Volume();
    ASSERT_GT(full, 0.0f);
    w.Click("Menu/Play");
    w.Frames(2);
    ASSERT_NE(w.Find("GameServices"), nullptr) << "the game scene loads at once";
    // The object is looked up anew in the persistent scene, which survives the load, because the
    // menu scene it came from is gone.
    Object* carried = w.GetEngine().PersistentScene().Find("Music");
    ASSERT_NE(carried, nullptr) << "the music outlives the menu";
    w.Seconds(0.75);
    const AudioSource* source = carried->GetComponent<SoundPlayer>()->Source();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_GT(source->Volume(), 0.0f);
    // Partway through the fade the volume must be clearly lower but not yet zero: from a full
    // volume of 0.5 it would have to lie between 0 and 0.4.
    EXPECT_LT(source->Volume(), full * 0.8f);
    w.Seconds(1.0);
    // About 1.75 s after the load the fade must be over; the extra frame leaves time for the
    // object's removal.
    w.Frames(1);
    EXPECT_EQ(w.GetEngine().PersistentScene().Find("Music"), nullptr) << "gone once silent";
}

using PauseMenu = test::GameScene;

TEST_F(PauseMenu, EscapePausesAndTheSliderStoresTheSensitivityWithinItsRange) {
    w.Tap(Key::Escape);
    w.Frames(1);
    ASSERT_TRUE(ManagerUI::Instance()->IsPanelShown(UiPanel::Pause));
    EXPECT_EQ(w.GetEngine().GetTime().TimeScale(), 0.0f);
    auto* slider = w.Find<Slider>("Hud/Pause/Content/Sense");
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    // The button must answer although the time scale is 0. One click adds 0.1 to the default of 1,
    // and the new value reaches the store without the panel being closed.
    w.Click("Hud/Pause/Content/Sense/More");
    w.Frames(1);
    EXPECT_NEAR(PlayerData::SenseRatio(), 1.1f, 1e-5f);
    // Past the ends, the slider and the store both hold the range.
    for (int i = 0; i < 30; ++i) w.Click("Hud/Pause/Content/Sense/More");
    w.Frames(1);
    // Thirty more steps from 1.1 would come to 4.1, so the result is held at the upper end of 3.
    EXPECT_FLOAT_EQ(PlayerData::SenseRatio(), 3.0f);
    PlayerData::SetSenseRatio(0.1f);
    // The setter keeps the range by itself, without the slider: 0.1 is raised to the lower end of
    // 0.33.
    EXPECT_FLOAT_EQ(PlayerData::SenseRatio(), 0.33f);
    w.Click("Hud/Pause/Content/Resume");
    w.Frames(1);
    EXPECT_FALSE(ManagerUI::Instance()->IsPanelShown(UiPanel::Pause));
    EXPECT_EQ(w.GetEngine().GetTime().TimeScale(), 1.0f);
}

TEST_F(PauseMenu, ResumeIsTheOnlyWayBackIntoTheGameOnThePanel) {
    w.Tap(Key::Escape);
    w.Frames(1);
    ASSERT_TRUE(ManagerUI::Instance()->IsPanelShown(UiPanel::Pause));
    // The panel has no close button of its own.
    EXPECT_EQ(w.Find("Hud/Pause/Close"), nullptr);
    for (const char* button : {"Resume", "Settings", "QuitToMenu"})
        EXPECT_TRUE(w.Find(std::string("Hud/Pause/Content/") + button)->ActiveInHierarchy())
            << button;
    // Settings are the window's own: the request waits for it.
    w.Click("Hud/Pause/Content/Settings");
    w.Frames(1);
    EXPECT_TRUE(w.GetEngine().GetPlatform().TakeSettingsRequest());
    // The first call took the request, so the second finds none and the window's settings open
    // once for one click.
    EXPECT_FALSE(w.GetEngine().GetPlatform().TakeSettingsRequest());
    // Asking for the settings does not end the pause; the panel stays up behind them.
    EXPECT_TRUE(ManagerUI::Instance()->IsPanelShown(UiPanel::Pause));
}

TEST_F(PauseMenu, QuitToMenuKeepsTheIslandAndContinueBringsItBack) {
    store.SetInt("IsWiped", 1);  // as the menu left it when the run began
    store.SetInt("Level", 2);
    store.SetInt("CheckpointIndex", 2);
    // The fixture's scene was loaded before these values were stored, so it is loaded again to
    // start a run at level 2.
    ASSERT_TRUE(w.LoadScene("Default"));
    w.Frames(2);
    w.Tap(Key::Escape);
    w.Frames(1);
    w.Click("Hud/Pause/Content/QuitToMenu");
    w.Frames(2);
    ASSERT_NE(w.Find("Menu"), nullptr);
    EXPECT_EQ(w.Find("Hud"), nullptr);
    // The run was left while paused at 0. Leaving has to bring the scale back, or the menu and the
    // next run would stand still.
    EXPECT_EQ(w.GetEngine().GetTime().TimeScale(), 1.0f);
    EXPECT_FALSE(w.Find("Menu/Wipe")->ActiveSelf()) << "the one-time reset does not come back";
    EXPECT_EQ(store.GetInt("Level"), 2);
    ASSERT_TRUE(w.Find("Menu/Continue")->ActiveSelf());
    w.Click("Menu/Continue");
    w.Frames(2);
    ASSERT_NE(ManagerUI::Instance(), nullptr);
    EXPECT_EQ(PlayerData::Level(), 2);
    // The continued run starts from a fresh scene, so the pause panel that was open on leaving
    // must not return with it.
    EXPECT_FALSE(ManagerUI::Instance()->IsPanelShown(UiPanel::Pause));
}

}  // namespace
}  // namespace islands
