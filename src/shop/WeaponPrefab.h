#pragma once

#include "shop/ShopUpgradeItem.h"

namespace islands {

class Fields;
class Template;

// Which item template the player is handed for an owned weapon.
struct WeaponPrefab {
    ShopUpgradeItem WeaponType = ShopUpgradeItem::Vacuum;
    const Template* Prefab = nullptr;

    void Describe(Fields& f);
};

}  // namespace islands
