/*
 * Turns an entry's type into the upgrade record and inventory handler the shop works with, each
 * left empty where the type has none.
 */
#include "shop/ShopButtonUpgradeData.h"

#include "inventory/InventoryManager.h"
#include "shop/UpgradeManager.h"

namespace islands {

ShopButtonUpgradeData::ShopButtonUpgradeData(ShopItemButtonType type, const Sprite* icon)
    : _buttonType(type), _icon(icon) {
    switch (type) {
        case ShopItemButtonType::Vacuum:
            _upgradeData = &UpgradeManager::GetUpgradeData(ShopUpgradeItem::Vacuum);
            break;
        case ShopItemButtonType::Pistol:
            _upgradeData = &UpgradeManager::GetUpgradeData(ShopUpgradeItem::Pistol);
            break;
        case ShopItemButtonType::Aid:
            _inventory = InventoryManager::GetHandler(InventoryItem::AidKit);
            break;
        // The one entry that needs both: the weapon is sold by rank, its shells by count.
        case ShopItemButtonType::Shotgun:
            _upgradeData = &UpgradeManager::GetUpgradeData(ShopUpgradeItem::Shotgun);
            _inventory = InventoryManager::GetHandler(InventoryItem::ShotgunAmmo);
            break;
    }
}

}  // namespace islands
