/*
 * Runs small scenes and compares what the player would see, such as label texts, active objects
 * and the cursor state, with fixed expectations. Tests build their own worlds, either from the
 * built-in content through World or from JSON scenes written here, some of them through Hints.
 * Both helpers set the system language before they load content, then step a frame or two before
 * anything is read. Time is advanced through Frames and Seconds, so countdowns and frame rates can
 * be compared with exact figures.
 */
#include "localization/TextLocalization.h"
#include "platform/fps/InteractiveObject.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"
#include "ui/AdNotificationBlock.h"
#include "ui/DebugText.h"
#include "ui/DesktopControlsInfoTextElement.h"
#include "ui/FrameCounter.h"
#include "ui/ManagerUI.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

namespace islands {
namespace {

using test::TestWorld;

// The built-in island on a system in that language.
struct World {
    TestWorld w;
    // Language and device are set before the load, so that the scene's components find them from
    // the start. The checks are EXPECT because a constructor cannot use ASSERT, which returns from
    // the function; a failed load is therefore reported and the test goes on.
    explicit World(const std::string& language, bool mobile = false) {
        w.GetEngine().GetPlatform().SetSystemLanguage(language);
        w.GetEngine().GetPlatform().SetIsMobile(mobile);
        EXPECT_TRUE(w.LoadBuiltInContent()) << w.ContentError();
        EXPECT_TRUE(w.LoadScene("Default"));
        w.Frames(2);
    }
    // The object must exist and carry a Text, since the result of the search is used directly.
    std::string TextAt(const std::string& path) { return w.Find<Text>(path)->String(); }
};

// A count of 3 passes through four texts, because 0 is shown as well. The end of counting and the
// hiding are separate moments: the object stays active in between.
TEST(AdNotificationBlock, CountsThreeTwoOneZeroThenHidesAfterItsDelay) {
    World g("English");
    auto* notice = g.w.Find<AdNotificationBlock>("Hud/AdNotification");
    ASSERT_NE(notice, nullptr);
    notice->Show(3);
    std::vector<std::string> seen;
    for (int frame = 0; frame < 192; ++frame) {  // 3.2 s
        g.w.Frames(1);
        const std::string text = g.TextAt("Hud/AdNotification/Text");
        // Keeps a text only when it differs from the previous one, so 192 samples shrink to four
        // entries. A number that was skipped or came back would still break the comparison.
        if (seen.empty() || seen.back() != text) seen.push_back(text);
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{"Ad in 3...", "Ad in 2...", "Ad in 1...", "Ad in 0..."}));
    EXPECT_FALSE(notice->IsCounting());
    EXPECT_TRUE(notice->GetObject().ActiveSelf());
    g.w.Seconds(1.0);  // its hide delay
    EXPECT_FALSE(notice->GetObject().ActiveSelf());
}

// Hints as a scene may author them, read through the game's own table.
struct Hints {
    TestWorld w;
    explicit Hints(const std::string& language) {
        w.GetEngine().GetPlatform().SetSystemLanguage(language);
        std::ifstream table(std::filesystem::path(ISLANDS_CONTENT_DIR) / "LocalizationData.json");
        std::stringstream text;
        text << table.rdbuf();
        w.File("LocalizationData.json", text.str());
        std::string objects;
        const std::pair<const char*, const char*> hints[] = {{"WASD", "hintMove"},
                                                             {"Shift", "hintRun"},
                                                             {"Space", "hintJump"},
                                                             {"LMB", "hintVacuum"},
                                                             {"E", "hintInteract"}};
        // The bound matches the five pairs and has to grow with them. The index also names the
        // object: the last turn, i = 4, gives Hint4 with the text "E: ..." and the item
        // hintInteract. A comma goes before each entry but the first, which keeps the JSON valid.
        for (int i = 0; i < 5; ++i) {
            objects += std::string(i ? "," : "") + R"({"name": "Hint)" + std::to_string(i) +
                       R"(", "components": [{"type": "Text", "_text": ")" + hints[i].first +
                       R"(: ..."}, {"type": "DesktopControlsInfoTextElement", "_itemName": ")" +
                       hints[i].second + R"(", "_divider": ":", "_addSpace": true}]})";
        }
        w.File("scenes/S.json",
               R"({"objects": [{"name": "Hud", "children": [{"name": "Controls", "children": [)" +
                   objects + "]}]}]}");
        EXPECT_TRUE(w.LoadContent()) << w.ContentError();
        EXPECT_TRUE(w.LoadScene("S"));
        w.Frames(1);
    }
    std::string TextAt(const std::string& path) { return w.Find<Text>(path)->String(); }
};

TEST(DesktopControlsInfoTextElement, KeepsTheKeyAndPutsTheActionInThePlayersLanguage) {
    struct Case {
        const char* language;
        const char* interact;
        const char* move;
    };
    // In the German case "E: ..." keeps "E:", gets a space from _addSpace and then "Interagieren"
    // in place of the dots. Portuguese expects the English words, which pins down the fallback.
    for (const Case& c : {Case{"English", "E: Interact", "WASD: Move"},
                          Case{"German", "E: Interagieren", "WASD: Bewegen"},
                          Case{"Russian", "E: Взаимодействовать", "WASD: Идти"},
                          Case{"Arabic", "E: تفاعل", "WASD: تحرّك"},
                          Case{"Portuguese", "E: Interact", "WASD: Move"}}) {
        Hints g(c.language);
        EXPECT_EQ(g.TextAt("Hud/Controls/Hint4"), c.interact) << c.language;
        EXPECT_EQ(g.TextAt("Hud/Controls/Hint0"), c.move) << c.language;
        // Enabled again: the same label, not a second translation behind the first.
        auto* hint = g.w.Find<DesktopControlsInfoTextElement>("Hud/Controls/Hint4");
        hint->SetEnabled(false);
        hint->SetEnabled(true);
        EXPECT_EQ(g.TextAt("Hud/Controls/Hint4"), c.interact);
    }
}

TEST(DesktopControlsInfoTextElement, WithoutItsDividerTheLabelIsOnlyTheTranslation) {
    TestWorld w;
    w.File("LocalizationData.json", R"({"LocalizationItems": [{"Name": "use", "EnText": "Use"}]})");
    // A looks for ":" in "F - x" and does not find it, so no key is kept and the label becomes
    // "Use". B finds " - " at index 1 and keeps "F" and the first space; _addSpace then adds
    // another, which is why two spaces stand before "Use".
    w.File("scenes/S.json", R"({"objects": [
      {"name": "A", "components": [{"type": "Text", "_text": "F - x"},
        {"type": "DesktopControlsInfoTextElement", "_itemName": "use", "_divider": ":", "_addSpace": false}]},
      {"name": "B", "components": [{"type": "Text", "_text": "F - x"},
        {"type": "DesktopControlsInfoTextElement", "_itemName": "use", "_divider": " - ", "_addSpace": true}]}]})");
    ASSERT_TRUE(w.LoadContent()) << w.ContentError();
    ASSERT_TRUE(w.LoadScene("S"));
    EXPECT_EQ(w.Find<Text>("A")->String(), "Use");
    // The label is cut after the divider's first character.
    EXPECT_EQ(w.Find<Text>("B")->String(), "F  Use");
}

TEST(DebugTextAndFrameCounter, EachCounterAddsItsLineEveryFrameAndTheFigureIsTheLastSecondsFrames) {
    TestWorld w;
    w.GetEngine().GetSettings().SetBool(FrameCounter::ShownKey, true);  // the player asked
    w.File("scenes/S.json", R"({"objects": [
      {"name": "Debug", "components": [{"type": "Text"}, {"type": "DebugText", "_text": "Debug"}]},
      {"name": "Second", "components": [{"type": "Text"}, {"type": "DebugText", "_text": "Second"}]},
      {"name": "C1", "components": [{"type": "FrameCounter"}]},
      {"name": "C2", "components": [{"type": "FrameCounter"}]}]})");
    ASSERT_TRUE(w.LoadContent()) << w.ContentError();
    ASSERT_TRUE(w.LoadScene("S"));
    EXPECT_EQ(DebugText::Instance(), w.Find<DebugText>("Debug"));  // the first one created
    w.Frames(1);
    // Both counters write to the first DebugText. In the first frame their lines follow DEBUG;
    // from the next one on the text holds just the two new lines, so it does not grow from frame
    // to frame.
    EXPECT_EQ(w.Find<Text>("Debug")->String(), "DEBUGFPS: 0\nFPS: 0\n");
    w.Frames(1);
    EXPECT_EQ(w.Find<Text>("Debug")->String(), "FPS: 0\nFPS: 0\n");
    // The default step is 1/60 s, so these 60 frames fill one second and the figure goes from 0 to
    // 60.
    w.Frames(60);
    EXPECT_EQ(w.Find<Text>("Debug")->String(), "FPS: 60\nFPS: 60\n");
    // Real time: a paused game still counts its frames.
    w.GetEngine().SetTimeScale(0.0f);
    // 60 frames of 1/30 s make two seconds. That leaves room for a full second at the new rate
    // after the one that began at the old rate, so the last figure is 30.
    w.Frames(60, 1.0f / 30.0f);
    EXPECT_EQ(w.Find<FrameCounter>("C1")->LastFps(), 30);
    // The second DebugText is still in the scene but does not take over: Instance() is null once
    // the first is destroyed.
    w.GetEngine().DestroyImmediate(w.Find("Debug"));
    EXPECT_EQ(DebugText::Instance(), nullptr);
}

TEST(CursorUnlocker, FreesTheCursorOnPhonesOrWhenForced) {
    for (bool mobile : {false, true}) {
        World g("English", mobile);
        auto& platform = g.w.GetEngine().GetPlatform();
        // World has already run two frames, so the lock set here has to be undone by the work of a
        // later frame, not by the scene's start. A desktop must leave the cursor locked and
        // hidden, a phone must reverse both.
        platform.SetCursorLocked(true);
        platform.SetCursorVisible(false);
        g.w.Frames(1);
        EXPECT_EQ(platform.CursorLocked(), !mobile);
        EXPECT_EQ(platform.CursorVisible(), mobile);
    }
    TestWorld w;
    // _forceUnlock must free the cursor here although this world was never marked as mobile.
    w.File(
        "scenes/S.json",
        R"({"objects": [{"name": "U", "components": [{"type": "CursorUnlocker", "_forceUnlock": true}]}]})");
    ASSERT_TRUE(w.LoadContent()) << w.ContentError();
    ASSERT_TRUE(w.LoadScene("S"));
    w.GetEngine().GetPlatform().SetCursorLocked(true);
    w.Frames(1);
    EXPECT_FALSE(w.GetEngine().GetPlatform().CursorLocked());
}

TEST(LocalizedComponents, TheSignShowsTheArtworkAndTooltipOfThePlayersLanguage) {
    struct Case {
        const char* language;
        bool russian;
        const char* name;
        const char* action;
    };
    // The action alone: the tooltip puts the button of the device in use before it.
    for (const Case& c : {Case{"Russian", true, "Доска объявлений", "Читать"},
                          Case{"English", false, "Notice board", "Read"},
                          Case{"Turkish", false, "İlan panosu", "Oku"}}) {
        // Exactly one of the two artworks is active. Turkish shows that the two choices are
        // separate: it gets the default artwork but its own tooltip texts.
        World g(c.language);
        EXPECT_EQ(g.w.Find("Sign/Russian")->ActiveSelf(), c.russian) << c.language;
        EXPECT_EQ(g.w.Find("Sign/Default")->ActiveSelf(), !c.russian) << c.language;
        auto* tooltip = g.w.Find<InteractiveObject>("Sign");
        EXPECT_EQ(tooltip->TooltipName(), c.name);
        EXPECT_EQ(tooltip->TooltipAction(), c.action);
    }
}

TEST(LocalizedComponents, SceneTextsComeInThePlayersLanguageInCapitalsWhereAuthored) {
    struct Case {
        const char* language;
        const char* label;
        const char* close;
    };
    for (const Case& c :
         {Case{"English", "ADVERTISEMENT", "Close"}, Case{"Turkish", "REKLAM", "Kapat"},
          Case{"German", "WERBUNG", "Schließen"}, Case{"Russian", "РЕКЛАМА", "Закрыть"},
          Case{"French", "PUBLICITÉ", "Fermer"}, Case{"Spanish", "PUBLICIDAD", "Cerrar"},
          Case{"Arabic", "إعلان", "إغلاق"}}) {
        World g(c.language);
        // The ad panel's texts fill as it is first shown.
        g.w.Find("AdCanvas/Panel")->SetActive(true);
        EXPECT_EQ(g.TextAt("AdCanvas/Panel/Label"), c.label) << c.language;
        EXPECT_EQ(g.TextAt("AdCanvas/Panel/Close/Text"), c.close) << c.language;
        // Switching the component off and on makes it handle being enabled a second time, which
        // must leave the translated capitals as they were.
        auto* label = g.w.Find<TextLocalization>("AdCanvas/Panel/Label");
        label->SetEnabled(false);
        label->SetEnabled(true);
        EXPECT_EQ(g.TextAt("AdCanvas/Panel/Label"), c.label);
    }
}

TEST(LocalizedComponents, TheShellsPanelsShowTheirTitlesAndButtonsInThePlayersLanguage) {
    World g("Russian");
    ManagerUI::Instance()->ShowPauseMenu(true);
    g.w.Frames(1);
    EXPECT_EQ(g.TextAt("Hud/Pause/Title"), "Пауза");
    EXPECT_EQ(g.TextAt("Hud/Pause/Content/Resume/Label"), "Продолжить");
    EXPECT_EQ(g.TextAt("Hud/Pause/Content/QuitToMenu/Label"), "Выйти в меню");
    // The pause menu is closed before the shop opens, so the second half does not depend on how
    // two open panels would behave together.
    ManagerUI::Instance()->ShowPauseMenu(false);
    ManagerUI::Instance()->ShowShop(true);
    g.w.Frames(1);
    EXPECT_EQ(g.TextAt("Hud/Shop/Title"), "Магазин");
    EXPECT_EQ(g.TextAt("Hud/Shop/Close/Label"), "Закрыть");
}

}  // namespace
}  // namespace islands
