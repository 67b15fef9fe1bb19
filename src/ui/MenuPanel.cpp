/*
 * Wires the menu's buttons to the scene's MenuController. Start attaches a listener to each button
 * that content supplied, and the listener calls a handler that looks the controller up at the
 * click and does nothing when there is none. The panel keeps no state beyond its button pointers.
 */
#include "ui/MenuPanel.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "ui/MenuController.h"

namespace islands {

void MenuPanel::Describe(Fields& f) {
    f.Field("_continueButton", _continueButton);
    f.Field("_playButton", _playButton);
    f.Field("_settingsButton", _settingsButton);
    f.Field("_quitButton", _quitButton);
}

void MenuPanel::Start() {
    // The controller's Start ran first in the tree and may have reset the save.
    if (_continueButton) {
        // The stored progress is read only here, so a save that changes after Start does not show
        // or hide the button.
        _continueButton->GetObject().SetActive(MenuController::HasProgress());
        _continueButton->AddListener(LifeToken(), [this] { OnContinueButton(); });
    }
    if (_playButton) _playButton->AddListener(LifeToken(), [this] { OnPlayButton(); });
    if (_settingsButton) _settingsButton->AddListener(LifeToken(), [this] { OnSettings(); });
    if (_quitButton) _quitButton->AddListener(LifeToken(), [this] { OnQuitButton(); });
}

void MenuPanel::OnContinueButton() {
    if (MenuController* menu = MenuController::Instance()) menu->LoadGameScene();
}

void MenuPanel::OnPlayButton() {
    if (MenuController* menu = MenuController::Instance()) menu->NewGame();
}

void MenuPanel::OnSettings() {
    if (MenuController* menu = MenuController::Instance()) menu->ShowSettings();
}

void MenuPanel::OnQuitButton() {
    if (MenuController* menu = MenuController::Instance()) menu->Quit();
}

ISLANDS_REGISTER_COMPONENT(MenuPanel)

}  // namespace islands
