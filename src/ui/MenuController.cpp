#include "ui/MenuController.h"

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

#include <limits>

namespace islands {

void MenuController::Describe(Fields& f) {
    f.Field("_wipeMoneyReward", _wipeMoneyReward);
    f.Field("_wipePanel", _wipePanel);
    f.Field("_settingsPanel", _settingsPanel);
    f.Field("_loadingPanel", _loadingPanel);
    f.Operation("ShowSettings", [this] { ShowSettings(); });
    f.Operation("LoadGameScene", [this] { LoadGameScene(); });
}

void MenuController::Awake() {
    Register();
    // Every Awake of the scene runs before any OnEnable, where the first names are asked for.
    LocalizationManager::ApplyToEngine(GetEngine());
}

void MenuController::Start() {
    if (PlayerData::Level() > 0 && !PlayerData::IsWiped()) Wipe();
    SettingsStore::Batch wiped(GetEngine().GetSettings(), "story flag");
    PlayerData::SetIsWiped(true);
}

void MenuController::Wipe() {
    SettingsStore& settings = GetEngine().GetSettings();
    // The player's old progress stays recoverable beside the save.
    if (!settings.Path().empty()) {
        std::filesystem::path copy = settings.Path();
        copy += ".before-reset";
        if (!settings.CopyTo(copy))
            Log::Warning("menu: the old progress could not be copied aside");
    }
    {
        SettingsStore::Batch batch(settings, "reset");
        settings.DeleteAll();
        PlayerData::SetIsWiped(true);
        // The notice promises the reward, so it is paid with the reset itself.
        settings.SetInt("PlayerResourceMoney", std::max(0, _wipeMoneyReward));
        settings.Book("Money", std::max(0, _wipeMoneyReward));
        settings.Save();
    }
    if (_wipePanel) _wipePanel->Show(_wipeMoneyReward);
}

void MenuController::ShowSettings() {
    if (Object* panel = _settingsPanel.Get()) panel->SetActive(true);
}

void MenuController::LoadGameScene() {
    if (Object* loading = _loadingPanel.Get()) loading->SetActive(true);
    GetEngine().LoadScene("Default");
}

ISLANDS_REGISTER_COMPONENT(MenuController)

}  // namespace islands
