#include "boss/FantomDeathController.h"

#include "boss/Fantom.h"
#include "boss/FantomMovementController.h"
#include "boss/FantomSoundController.h"
#include "economy/ResourceManager.h"
#include "economy/ResourceTransferAnimView.h"
#include "inventory/InventoryManager.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/settings/SettingsStore.h"

#include <algorithm>

namespace islands {

void FantomDeathController::Describe(Fields& f) {
    f.Field("_rewardTransferAnimTime", _rewardTransferAnimTime);
    f.Field("_rewardTransferView", _rewardTransferView);
    f.Field("_moneyReward", _moneyReward);
    f.Field("_mainModelView", _mainModelView);
    f.Field("_fxExplosionView", _fxExplosionView);
}

Fantom* FantomDeathController::Main() {
    if (!_main) _main = GetComponent<Fantom>();
    return _main;
}

void FantomDeathController::OnDeath() {
    Fantom* main = Main();
    if (_mainModelView) _mainModelView->SetActive(false);
    if (_fxExplosionView) _fxExplosionView->SetActive(true);
    if (_rewardTransferView && main) {
        _rewardTransferView->GetObject().SetActive(true);
        // It flies to the player's camera, following it as the player moves.
        if (Transform* camera = main->CameraTransform()) {
            _rewardTransferView->FinalAnim(*camera, _rewardTransferAnimTime);
        }
    }
    if (main && main->Movement()) main->Movement()->EnableFloating(false);
    {
        // The pit's win and the money are stored together: a run that stops here finds the
        // boss either alive and unpaid, or beaten and paid.
        SettingsStore::Batch batch(GetEngine().GetSettings(), "boss");
        if (main) main->OnDeath();
        if (ResourceManager* ledger = ResourceManager::Instance()) {
            ledger->AddResource(ResourceType::Money, std::max(0, _moneyReward));
        }
        InventoryManager::SaveAll();
    }
    if (main) {
        if (FantomSoundController* sound = main->Sound()) sound->Play(sound->Death);
    }
}

ISLANDS_REGISTER_COMPONENT(FantomDeathController)

}  // namespace islands
