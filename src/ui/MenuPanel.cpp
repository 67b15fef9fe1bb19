#include "ui/MenuPanel.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "ui/MenuController.h"

namespace islands {

void MenuPanel::Describe(Fields& f) {
    f.Field("_playButton", _playButton);
    f.Field("_settingsButton", _settingsButton);
}

void MenuPanel::Start() {
    if (_playButton) _playButton->AddListener(LifeToken(), [this] { OnPlayButton(); });
    if (_settingsButton) _settingsButton->AddListener(LifeToken(), [this] { OnSettings(); });
}

void MenuPanel::OnPlayButton() {
    if (MenuController* menu = MenuController::Instance()) menu->LoadGameScene();
}

void MenuPanel::OnSettings() {
    if (MenuController* menu = MenuController::Instance()) menu->ShowSettings();
}

ISLANDS_REGISTER_COMPONENT(MenuPanel)

}  // namespace islands
