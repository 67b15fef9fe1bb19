/*
 * Runs the main menu: settings, a new game, loading the game scene and quitting. At start it also
 * performs a one-time reset of old progress, paying a reward and showing a notice. Both the reset
 * and a new game copy the save aside before deleting anything, then rebuild the settings inside
 * one batch. A new game first asks for confirmation when there is progress to lose, and both it
 * and continuing end in LoadGameScene.
 */
#include "ui/MenuController.h"

#include "audio/SoundPlayer.h"
#include "core/GameController.h"
#include "core/PlayerData.h"
#include "localization/LocalizationManager.h"
#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Platform.h"
#include "platform/settings/SettingsStore.h"
#include "ui/WipePanel.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace islands {

void MenuController::Describe(Fields& f) {
    f.Field("_wipeMoneyReward", _wipeMoneyReward);
    f.Field("_wipePanel", _wipePanel);
    f.Field("_settingsPanel", _settingsPanel);
    f.Field("_loadingPanel", _loadingPanel);
    f.Field("_confirmPanel", _confirmPanel);
    f.Field("_music", _music);
    f.Field("_musicFadeSeconds", _musicFadeSeconds, Fields::Range::NonNegative(60.0));
    f.Field("_keptOnNewGame", _keptOnNewGame);
    f.Operation("ShowSettings", [this] { ShowSettings(); });
    f.Operation("LoadGameScene", [this] { LoadGameScene(); });
    f.Operation("NewGame", [this] { NewGame(); });
    f.Operation("ConfirmNewGame", [this] { ConfirmNewGame(); });
    f.Operation("CancelNewGame", [this] { CancelNewGame(); });
    f.Operation("Quit", [this] { Quit(); });
}

void MenuController::Awake() {
    Register();
    // Every Awake of the scene runs before any OnEnable, where the first names are asked for.
    LocalizationManager::ApplyToEngine(GetEngine());
}

void MenuController::Start() {
    // A player with no level has nothing to reset, but is marked below all the same, so progress
    // made later is not wiped on the next visit to the menu.
    if (PlayerData::Level() > 0 && !PlayerData::IsWiped()) Wipe();
    SettingsStore::Batch wiped(GetEngine().GetSettings(), "story flag");
    PlayerData::SetIsWiped(true);
}

// The player's old progress stays recoverable beside the save.
void MenuController::CopyAside(std::string_view suffix) {
    SettingsStore& settings = GetEngine().GetSettings();
    // Settings with no file behind them have nothing to copy.
    if (settings.Path().empty()) return;
    std::filesystem::path copy = settings.Path();
    // This appends to the file name itself and adds no separator: "save" becomes
    // "save.before-reset" in the same folder.
    copy += suffix;
    // A failed copy is only logged; the caller goes on with the deletion.
    if (!settings.CopyTo(copy))
        Log::Warning("menu: the old progress could not be copied aside to {}", copy.string());
}

void MenuController::Wipe() {
    SettingsStore& settings = GetEngine().GetSettings();
    // Has to come before DeleteAll, or the copy would hold the emptied settings.
    CopyAside(".before-reset");
    {
        SettingsStore::Batch batch(settings, "reset");
        settings.DeleteAll();
        // Set after the deletion so that the flag is not erased with the rest.
        PlayerData::SetIsWiped(true);
        // The notice promises the reward, so it is paid with the reset itself.
        settings.SetInt("PlayerResourceMoney", std::max(0, _wipeMoneyReward));
        // Booked with the same lower bound as the stored amount: a negative reward counts as 0 in
        // both.
        settings.Book("Money", std::max(0, _wipeMoneyReward));
        settings.Save();
    }
    if (_wipePanel) _wipePanel->Show(_wipeMoneyReward);
}

void MenuController::ShowSettings() {
    Platform& platform = GetEngine().GetPlatform();
    // A platform with its own settings window gets that; a mobile one gets the panel in the scene
    // even if it has such a window.
    if (platform.HasWindowSettings() && !platform.IsMobile()) {
        platform.RequestSettings();
        return;
    }
    if (Object* panel = _settingsPanel.Get()) panel->SetActive(true);
}

bool MenuController::HasProgress() {
    // The guide index counts too, so a player who is still at level 0 but has finished a tutorial
    // step is asked first.
    return PlayerData::Level() > 0 || PlayerData::GuideIndex() > 0;
}

void MenuController::NewGame() {
    if (!HasProgress()) {
        LoadGameScene();
        return;
    }
    if (Object* confirm = _confirmPanel.Get()) {
        confirm->SetActive(true);
    } else {
        // With no panel to ask through, the new game starts at once.
        ConfirmNewGame();
    }
}

void MenuController::CancelNewGame() {
    if (Object* confirm = _confirmPanel.Get()) confirm->SetActive(false);
}

void MenuController::ConfirmNewGame() {
    // Closes the question; harmless when it was never opened.
    CancelNewGame();
    SettingsStore& settings = GetEngine().GetSettings();
    CopyAside(".before-new-game");
    const auto kept = [this](const std::string& key) {
        // Entries are prefixes, not whole keys: "Audio" would keep both "AudioMusic" and
        // "AudioEffects".
        return std::any_of(_keptOnNewGame.begin(), _keptOnNewGame.end(),
                           [&](const std::string& prefix) { return key.starts_with(prefix); });
    };
    {
        SettingsStore::Batch batch(settings, "new game");
        std::vector<SettingsStore::Entry> preferences;
        // The kept entries are gathered before DeleteAll, which removes them from the store with
        // everything else.
        for (SettingsStore::Entry& entry : settings.Entries()) {
            if (kept(entry.key)) preferences.push_back(std::move(entry));
        }
        // The wiped flag goes too, and is set again below; without it the next visit to the menu
        // could take the new progress for old and reset it.
        settings.DeleteAll();
        for (const SettingsStore::Entry& entry : preferences) {
            // Each value goes back through the setter of its own type, so later reads find the
            // type they expect.
            switch (entry.type) {
                case SettingsStore::ValueType::Int:
                    settings.SetInt(entry.key, entry.intValue);
                    break;
                case SettingsStore::ValueType::Float:
                    settings.SetFloat(entry.key, entry.floatValue);
                    break;
                case SettingsStore::ValueType::String:
                    settings.SetString(entry.key, entry.stringValue);
                    break;
            }
        }
        // The one-time reset is behind this player for good.
        PlayerData::SetIsWiped(true);
        settings.Save();
    }
    // The run's consumables were read at their first use; the new island starts with none.
    GameController::ProgressErasedEvent().Raise();
    // Last, so the game scene starts from the rebuilt settings and after the listeners have
    // dropped the old run's state.
    LoadGameScene();
}

void MenuController::Quit() {
    GetEngine().GetPlatform().RequestQuit();
}

void MenuController::LoadGameScene() {
    // The loading panel and the music's fade are started before the load is requested; either may
    // be missing.
    if (Object* loading = _loadingPanel.Get()) loading->SetActive(true);
    if (SoundPlayer* music = _music.Get()) music->FadeOutAcrossLoad(_musicFadeSeconds);
    GetEngine().LoadScene("Default");
}

ISLANDS_REGISTER_COMPONENT(MenuController)

}  // namespace islands
