/*
 * Grants one rank of its weapon when the object is used, then removes the object from the world.
 * The cursor events only show and hide the interact button.
 */
#include "shop/WeaponPickupHandler.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/fps/InteractiveObject.h"
#include "shop/UpgradeManager.h"
#include "ui/ManagerUI.h"

namespace islands {

void WeaponPickupHandler::Describe(Fields& f) {
    f.Field("_weapon", _weapon);
}

InteractiveObject* WeaponPickupHandler::Pickup() {
    if (!_pickup) _pickup = GetComponent<InteractiveObject>();
    return _pickup;
}

void WeaponPickupHandler::Start() {
    // Rank 0 already counts as owned. Returning here leaves the hidden pickup without
    // subscriptions.
    if (UpgradeManager::GetUpgradeRank(_weapon) >= 0) {
        GetObject().SetActive(false);
        return;
    }
    InteractiveObject* pickup = Pickup();
    if (!pickup) return;
    _used =
        pickup->UsedEvent.SubscribeScoped(LifeToken(), [this](FpsCharacter& c) { OnPickup(c); });
    _exit = pickup->CursorExitEvent.SubscribeScoped(LifeToken(), [this] { OnCursorExit(); });
    _enter = pickup->CursorEnterEvent.SubscribeScoped(LifeToken(), [this] { OnCursorEnter(); });
}

void WeaponPickupHandler::OnCursorEnter() {
    if (ManagerUI* ui = ManagerUI::Instance()) ui->ShowInteractButton(true);
}

void WeaponPickupHandler::OnCursorExit() {
    if (ManagerUI* ui = ManagerUI::Instance()) ui->ShowInteractButton(false);
}

void WeaponPickupHandler::OnPickup(FpsCharacter&) {
    // Declared first so that it spans the rank change made by AddUpgradeRank.
    SettingsStore::Batch pickup(GetEngine().GetSettings(), "weapon");
    // At the highest rank this returns early, so the pickup stays in the world and the button
    // stays up.
    if (!UpgradeManager::AddUpgradeRank(_weapon)) return;
    // The object is about to go, so the button is hidden here rather than left to a cursor exit
    // event.
    OnCursorExit();
    GetEngine().Destroy(&GetObject());
}

ISLANDS_REGISTER_COMPONENT(WeaponPickupHandler)

}  // namespace islands
