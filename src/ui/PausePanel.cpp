#include "ui/PausePanel.h"

#include "core/GameController.h"
#include "platform/core/ComponentRegistry.h"
#include "ui/ManagerUI.h"

namespace islands {

void PausePanel::OnResumeButton() {
    GameController::UpdateSense();
    if (ManagerUI* ui = ManagerUI::Instance()) ui->ShowPauseMenu(false);
}

ISLANDS_REGISTER_COMPONENT(PausePanel)

}  // namespace islands
