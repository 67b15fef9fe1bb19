#pragma once

#include "inventory/InventoryHandler.h"
#include "platform/core/Ref.h"
#include "shop/ShopItemButtonType.h"

namespace islands {

class ShopUpgradeData;
class Sprite;

// What one shop entry sells: its upgrade record (none for first-aid kits) and the inventory
// handler it fills (kits, shotgun shells), as registered when the record was made.
class ShopButtonUpgradeData {
public:
    ShopButtonUpgradeData(ShopItemButtonType type, const Sprite* icon);

    ShopItemButtonType ButtonType() const { return _buttonType; }
    const ShopUpgradeData* UpgradeData() const { return _upgradeData; }
    // None when no handler of the item was registered, or it is gone.
    InventoryHandler* Inventory() const { return _inventory.Get(); }
    const Sprite* Icon() const { return _icon; }
    bool IsUpgradable() const { return _buttonType != ShopItemButtonType::Aid; }
    bool HasInventory() const {
        return _buttonType == ShopItemButtonType::Aid || _buttonType == ShopItemButtonType::Shotgun;
    }

private:
    ShopItemButtonType _buttonType;
    const ShopUpgradeData* _upgradeData = nullptr;
    Ref<InventoryHandler> _inventory;
    const Sprite* _icon;
};

}  // namespace islands
