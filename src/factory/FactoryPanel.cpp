/*
 * Turns a press of the activate button into a running factory in two steps. OnActivateButton only
 * hides the overlay and notes the press in _isNowActivated; OnBackButton then stores the flag,
 * sends the vehicle off, runs the content's actions and closes the screen.
 */
#include "factory/FactoryPanel.h"

#include "factory/FactoryObjectController.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "ui/ManagerUI.h"

namespace islands {

void FactoryPanel::Describe(Fields& f) {
    f.Field("_panelActivate", _panelActivate);
    f.Field("_activateButton", _activateButton);
    f.Field("_backButton", _backButton);
    f.Field("_onActivated", _onActivated);
}

// Wired as the panel first wakes, so the first click after it opens already counts.
void FactoryPanel::Awake() {
    if (_backButton) _backButton->AddListener(LifeToken(), [this] { OnBackButton(); });
    if (_activateButton) _activateButton->AddListener(LifeToken(), [this] { OnActivateButton(); });
}

void FactoryPanel::OnEnable() {
    if (Object* overlay = _panelActivate.Get()) {
        overlay->SetActive(!FactoryObjectController::IsFactoryActivated());
    }
}

void FactoryPanel::OnActivateButton() {
    _isNowActivated = true;
    if (Object* overlay = _panelActivate.Get()) overlay->SetActive(false);
}

void FactoryPanel::OnBackButton() {
    if (_isNowActivated) {
        SettingsStore::Batch journey(GetEngine().GetSettings(), "factory");
        // Stored before the vehicle is asked to move, because MoveToNextCheckpoint refuses while
        // the factory is not activated. With no vehicle instance the activation is still stored.
        FactoryObjectController::SetIsFactoryActivated(true);
        if (FactoryObjectController* vehicle = FactoryObjectController::Instance()) {
            vehicle->MoveToNextCheckpoint();
        }
        // Cleared so that a later visit's back button just closes the screen instead of sending
        // the vehicle on another station.
        _isNowActivated = false;
        ActionCall::InvokeAll(_onActivated);
    }
    if (ManagerUI* ui = ManagerUI::Instance()) ui->ShowFactory(false);
}

ISLANDS_REGISTER_COMPONENT(FactoryPanel)

}  // namespace islands
