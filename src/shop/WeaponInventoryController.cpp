/*
 * Turns stored ranks into weapons in the local player's inventory. A full pass over the configured
 * weapons runs on the first update that finds a character and after each respawn, while a rank
 * event adds a single weapon. Both routes end in AddWeapon, which looks up the template, adds it
 * and selects its slot.
 */
#include "shop/WeaponInventoryController.h"

#include "core/GameController.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/FpsInventory.h"
#include "shop/ShopUpgradeData.h"
#include "shop/UpgradeManager.h"

namespace islands {

void WeaponInventoryController::Describe(Fields& f) {
    f.Field("_weapons", _weapons);
    f.Operation("UpdateWeapon", [this] { UpdateWeapon(); });
}

void WeaponInventoryController::Awake() {
    _rankSubscription = UpgradeManager::UpgradeRankAddEvent().SubscribeScoped(
        LifeToken(), [this](const ShopUpgradeData& data) { OnUpgradeRankAddEvent(data); });
}

void WeaponInventoryController::Start() {
    if (GameController* controller = GameController::Instance()) {
        _respawnSubscription =
            controller->RespawnEvent().SubscribeScoped(LifeToken(), [this] { UpdateWeapon(); });
    }
}

void WeaponInventoryController::Update() {
    // The character may not exist yet when the scene starts, so this polls until it does and then
    // runs the pass once.
    if (_isInit || !Character()) return;
    _isInit = true;
    UpdateWeapon();
}

FpsCharacter* WeaponInventoryController::Character() const {
    return FpsCharacter::LocalPlayer();
}

// AddWeapon also selects, so after a pass the last owned entry in list order is the one selected.
void WeaponInventoryController::UpdateWeapon() {
    for (const WeaponPrefab& weapon : _weapons) {
        if (UpgradeManager::GetUpgradeRank(weapon.WeaponType) >= 0) AddWeapon(weapon.WeaponType);
    }
}

void WeaponInventoryController::OnUpgradeRankAddEvent(const ShopUpgradeData& upgradeData) {
    // Later ranks only change the weapon's power.
    if (upgradeData.Rank() == 0) AddWeapon(upgradeData.Item());
}

const WeaponPrefab* WeaponInventoryController::GetWeaponPrefab(ShopUpgradeItem weaponType) const {
    for (const WeaponPrefab& weapon : _weapons) {
        if (weapon.WeaponType == weaponType) return &weapon;
    }
    return nullptr;
}

// Does nothing without a matching entry, a template or an inventory. A weapon bought before the
// character exists is not lost: its rank is stored, and the first pass in Update adds it.
void WeaponInventoryController::AddWeapon(ShopUpgradeItem weaponType) {
    const WeaponPrefab* weapon = GetWeaponPrefab(weaponType);
    FpsCharacter* character = Character();
    FpsInventory* inventory = character ? character->Inventory() : nullptr;
    if (!weapon || !weapon->Prefab || !inventory) return;
    // A weapon already held stays as it is (the inventory knows it by its identifier).
    inventory->AddFromTemplate(*weapon->Prefab);
    inventory->SelectSlot(static_cast<int>(weaponType));
}

ISLANDS_REGISTER_COMPONENT(WeaponInventoryController)

}  // namespace islands
