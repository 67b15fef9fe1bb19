/*
 * Adds two buttons to the sensitivity panel for use inside the game scene. Describe and OnEnable
 * run the base class first, which binds the slider and the resume button, and then handle the two
 * added here.
 */
#include "ui/PausePanel.h"

#include "core/GameController.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Platform.h"
#include "platform/ui/Button.h"
#include "ui/ManagerUI.h"

namespace islands {

void PausePanel::Describe(Fields& f) {
    SensitivityPanel::Describe(f);
    f.Field("_settingsButton", _settingsButton);
    f.Field("_quitToMenuButton", _quitToMenuButton);
}

void PausePanel::OnEnable() {
    SensitivityPanel::OnEnable();
    // Enabled at every opening: one handler each, not one per opening.
    if (_settingsButton) {
        _settingsButton->RemoveAllListeners();
        _settingsButton->AddListener(LifeToken(), [this] { OnSettingsButton(); });
    }
    if (_quitToMenuButton) {
        _quitToMenuButton->RemoveAllListeners();
        _quitToMenuButton->AddListener(LifeToken(), [this] { OnQuitToMenuButton(); });
    }
}

void PausePanel::OnResumeButton() {
    // The slider has only stored the new value so far; this has the running game take it up before
    // play goes on.
    GameController::UpdateSense();
    if (ManagerUI* ui = ManagerUI::Instance()) ui->ShowPauseMenu(false);
}

void PausePanel::OnSettingsButton() {
    GetEngine().GetPlatform().RequestSettings();
}

void PausePanel::OnQuitToMenuButton() {
    // Raised first, while the game scene and whatever listens in it are still loaded.
    GameController::InventorySaveEvent().Raise();
    // The pause's time scale would hold the menu's islands still.
    if (ManagerUI* ui = ManagerUI::Instance()) ui->ShowPauseMenu(false);
    GetEngine().LoadScene("Menu");
}

ISLANDS_REGISTER_COMPONENT(PausePanel)

}  // namespace islands
