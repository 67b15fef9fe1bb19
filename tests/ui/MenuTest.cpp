#include "ScratchFolder.h"
#include "core/PlayerData.h"
#include "platform/core/Object.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/GameScene.h"
#include "support/TestWorld.h"
#include "ui/ManagerUI.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace islands {
namespace {

using test::TestWorld;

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
        ScratchFolder dir;
        const auto path = dir.Path() / "settings.db";
        TestWorld w;
        w.GetEngine().SetSettings(SettingsStore::Open(path));
        SettingsStore& store = w.GetEngine().GetSettings();
        store.SetInt("Level", c.level);
        store.SetInt("PlayerResourceWood", 70);
        if (c.wiped) store.SetInt("IsWiped", 1);
        store.Save();
        ASSERT_TRUE(w.LoadBuiltInContent()) << w.ContentError();
        ASSERT_TRUE(w.LoadScene("Menu"));
        w.Frames(2);
        EXPECT_EQ(store.GetInt("IsWiped"), 1);
        EXPECT_EQ(w.Find("Menu/Wipe")->ActiveSelf(), c.expectWipe);
        auto copy = path;
        copy += ".before-reset";
        if (c.expectWipe) {
            EXPECT_FALSE(store.HasKey("Level"));
            EXPECT_FALSE(store.HasKey("PlayerResourceWood"));
            EXPECT_EQ(store.GetInt("PlayerResourceMoney"), 500);
            EXPECT_EQ(w.Find<Text>("Menu/Wipe/Reward")->String(), "500");
            auto old = SettingsStore::Open(copy);
            EXPECT_EQ(old->GetInt("Level"), c.level);
            EXPECT_EQ(old->GetInt("PlayerResourceWood"), 70);
            // Once only: the next start finds the reset done.
            ASSERT_TRUE(w.LoadScene("Menu"));
            w.Frames(2);
            EXPECT_FALSE(w.Find("Menu/Wipe")->ActiveSelf());
            EXPECT_EQ(store.GetInt("PlayerResourceMoney"), 500);
        } else {
            EXPECT_EQ(store.GetInt("Level"), c.level);
            EXPECT_EQ(store.GetInt("PlayerResourceWood"), 70);
            EXPECT_FALSE(std::filesystem::exists(copy));
        }
    }
}

TEST(Menu, PlayLoadsTheGameSceneAndSettingsShowTheStoredSensitivity) {
    TestWorld w;
    w.GetEngine().GetSettings().SetFloat("SenseRatio", 2.0f);
    ASSERT_TRUE(w.LoadBuiltInContent()) << w.ContentError();
    ASSERT_TRUE(w.LoadScene("Menu"));
    w.Frames(2);
    w.Click("Menu/SettingsButton");
    w.Frames(1);
    ASSERT_TRUE(w.Find("Menu/Settings")->ActiveSelf());
    EXPECT_FLOAT_EQ(w.Find<Slider>("Menu/Settings/Sense")->Value(), 2.0f);
    w.Click("Menu/Settings/Close");
    w.Click("Menu/Play");
    w.Frames(2);
    EXPECT_NE(w.Find("GameServices"), nullptr);
    EXPECT_EQ(w.Find("Menu"), nullptr);
}

using PauseMenu = test::GameScene;

TEST_F(PauseMenu, EscapePausesAndTheSliderStoresTheSensitivityWithinItsRange) {
    w.Tap(Key::Escape);
    w.Frames(1);
    ASSERT_TRUE(ManagerUI::Instance()->IsPanelShown(UiPanel::Pause));
    EXPECT_EQ(w.GetEngine().GetTime().TimeScale(), 0.0f);
    auto* slider = w.Find<Slider>("Hud/Pause/Content/Sense");
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    w.Click("Hud/Pause/Content/Sense/More");
    w.Frames(1);
    EXPECT_NEAR(PlayerData::SenseRatio(), 1.1f, 1e-5f);
    // Past the ends, the slider and the store both hold the range.
    for (int i = 0; i < 30; ++i) w.Click("Hud/Pause/Content/Sense/More");
    w.Frames(1);
    EXPECT_FLOAT_EQ(PlayerData::SenseRatio(), 3.0f);
    PlayerData::SetSenseRatio(0.1f);
    EXPECT_FLOAT_EQ(PlayerData::SenseRatio(), 0.33f);
    w.Click("Hud/Pause/Content/Resume");
    w.Frames(1);
    EXPECT_FALSE(ManagerUI::Instance()->IsPanelShown(UiPanel::Pause));
    EXPECT_EQ(w.GetEngine().GetTime().TimeScale(), 1.0f);
}

}  // namespace
}  // namespace islands
