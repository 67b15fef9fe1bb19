#include "localization/LocalizationManager.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Object.h"
#include "platform/core/Platform.h"
#include "platform/core/Scene.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/dialogue/Usable.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/InteractiveObject.h"
#include "platform/services/AdsService.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"
#include "ui/ManagerUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

namespace islands {
namespace {

using test::TestWorld;

struct Language {
    const char* system;  // as Platform::SystemLanguage names it
    std::string TextItem::*text;
};

// The built-in scene as a player in one language meets it: every text drawn on the HUD and
// the ad canvas, and every tooltip, looked at screen by screen.
class PlayedIn {
public:
    explicit PlayedIn(const Language& language) : _language(language) {
        w.GetEngine().GetPlatform().SetSystemLanguage(language.system);
        // No ad answers, so the watch buttons show their notices.
        w.GetEngine().Service<AdsService>().SetFill(AdFill::NoFill);
        SettingsStore& store = w.GetEngine().GetSettings();
        store.SetInt("IsPowerupBeamActive", 1);
        store.SetInt("UpgradeRank_Vacuum", 0);
        store.SetInt("UpgradeRank_Shotgun", 0);
    }

    void Load() {
        ASSERT_TRUE(w.LoadBuiltInContent()) << w.ContentError();
        ASSERT_TRUE(w.LoadScene("Default"));
        w.Frames(2);
        for (const TextItem& item : LocalizationManager::Data().LocalizationItems) {
            _keys.insert(item.Name);
            _english.insert(item.EnText);
            _translated.insert(item.*_language.text);
        }
    }

    // Every text the player can read now.
    void ExpectAllTranslated(const std::string& screen) {
        for (const char* root : {"Hud", "AdCanvas"}) {
            if (Object* o = w.Find(root)) Walk(*o, screen);
        }
        std::vector<InteractiveObject*> uses;
        w.GetScene().FindComponents(uses, true);
        for (InteractiveObject* use : uses) {
            Expect(use->TooltipName(), screen + " tooltip of " + use->GetObject().Name());
            Expect(use->TooltipAction(), screen + " tooltip of " + use->GetObject().Name());
        }
    }

    void Click(const std::string& path) {
        w.Click(path);
        w.Frames(1);
    }

    TestWorld w;

private:
    void Walk(const Object& o, const std::string& screen) {
        // The developer's readout ("FPS: 60") is no text of the game.
        if (!o.ActiveInHierarchy() || o.Name() == "Debug") return;
        if (const Text* text = o.GetComponent<Text>(); text && text->IsActiveAndEnabled())
            Expect(text->String(), screen + " " + o.Name());
        for (const Object* child : o.Children()) Walk(*child, screen);
    }

    void Expect(const std::string& s, const std::string& where) {
        if (s.empty() || _translated.count(s)) return;
        const std::string language = _language.system;
        EXPECT_FALSE(_keys.count(s)) << language << ", " << where << ": the key \"" << s << "\"";
        EXPECT_FALSE(_english.count(s)) << language << ", " << where << ": English \"" << s << "\"";
        // A key inside a composed text ("shopLock 3").
        for (const std::string& key : _keys) {
            const bool keyLike = key.find('_') != std::string::npos ||
                                 std::any_of(key.begin() + 1, key.end(), ::isupper);
            if (keyLike && key.size() > 3) {
                EXPECT_EQ(s.find(key), std::string::npos)
                    << language << ", " << where << ": \"" << s << "\" holds " << key;
            }
        }
        // Words in Latin letters where the language writes none of its own ("Fire").
        if (language != "Turkish" &&
            std::all_of(s.begin(), s.end(), [](unsigned char c) { return c < 0x80; })) {
            int run = 0, longest = 0;
            for (char c : s) longest = std::max(longest, run = std::isalpha(c) ? run + 1 : 0);
            EXPECT_LT(longest, 3) << language << ", " << where << ": untranslated \"" << s << "\"";
        }
    }

    Language _language;
    std::set<std::string> _keys, _english, _translated;
};

TEST(BuiltInTexts, EveryTextOfTheHudPanelsShopAndDialogueIsTheTablesTextInTheLanguage) {
    const Language languages[] = {{"Russian", &TextItem::RuText},
                                  {"Arabic", &TextItem::ArabText},
                                  {"Turkish", &TextItem::TurkishText}};
    for (const Language& language : languages) {
        PlayedIn game(language);
        game.Load();
        ManagerUI& ui = *ManagerUI::Instance();
        // The touch buttons, shown as a touch player meets them.
        ui.ShowFireButton(true);
        ui.ShowInteractButton(true);
        game.w.Frames(1);
        game.ExpectAllTranslated("the HUD");

        auto* chest = game.w.Find<InteractiveObject>("Island/Chunk0/View/Chest0");
        ASSERT_NE(chest, nullptr);
        ASSERT_TRUE(chest->Use(*FpsCharacter::LocalPlayer()));
        game.w.Seconds(1.0);
        game.ExpectAllTranslated("the loot block");

        ui.ShowShop(true);
        game.w.Frames(1);
        for (const char* entry : {"Vacuum", "Pistol", "Shotgun", "Aid"}) {
            game.Click(std::string("Hud/Shop/Content/Items/") + entry);
            game.ExpectAllTranslated(std::string("the shop at ") + entry);
        }
        game.Click("Hud/Shop/Content/Detail/Buy/Button");  // a kit without the money
        game.Click("Hud/Shop/Content/NoMoney/Watch");      // and no ad
        game.ExpectAllTranslated("the no-money panel");
        game.Click("Hud/Shop/Content/NoMoney/Close");
        game.Click("Hud/Shop/Content/AddMoney");
        game.ExpectAllTranslated("the add-money panel");
        ui.ShowShop(false);

        for (UiPanel panel :
             {UiPanel::Pause, UiPanel::Factory, UiPanel::Prelude, UiPanel::Epilogue}) {
            ui.ShowPanel(panel, true);
            game.w.Frames(1);
            game.ExpectAllTranslated("the panel " + std::string(EnumName(panel)));
            ui.ShowPanel(panel, false);
            game.w.Frames(1);
        }

        // The merchant's first talk, with his name as the speaker.
        auto* merchant = game.w.Find<InteractiveObject>("Island/Chunk0/View/Merchant");
        ASSERT_NE(merchant, nullptr);
        ASSERT_TRUE(merchant->Use(*FpsCharacter::LocalPlayer()));
        game.w.Frames(1);
        auto& dialogue = game.w.GetEngine().Service<DialogueSystem>();
        ASSERT_TRUE(dialogue.IsConversationActive());
        EXPECT_EQ(dialogue.CurrentLine().speaker, LocalizationManager::GetText("merchant_name"));
        game.ExpectAllTranslated("the merchant's talk");
    }
}

// The game scene may be the first scene of a run: the merchant asks for his name as he is
// enabled, before anything of the game has started.
TEST(BuiltInTexts, TheMerchantsNameIsTranslatedWhenTheGameSceneIsTheFirst) {
    TestWorld w;
    w.GetEngine().GetPlatform().SetSystemLanguage("Russian");
    ASSERT_TRUE(w.LoadBuiltInContent()) << w.ContentError();
    ASSERT_TRUE(w.LoadScene("Default"));
    w.Frames(1);
    auto* merchant = w.Find<Usable>("Island/Chunk0/View/Merchant");
    ASSERT_NE(merchant, nullptr);
    EXPECT_EQ(merchant->DisplayName(), LocalizationManager::GetText("merchant_name"));
    EXPECT_NE(merchant->DisplayName(), "merchant_name");
    // The quick slot names the vacuum in the player's language too.
    EXPECT_EQ(w.Find<Text>("Hud/Slots/Slot0/Label")->String(),
              "1\n" + LocalizationManager::GetText("Vacuum"));
}

}  // namespace
}  // namespace islands
