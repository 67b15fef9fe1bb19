/*
 * Passes an upgrade's power on as the damage of the firearm on the same object.
 */
#include "shop/BulletFirearmUpgradeHandler.h"

#include "platform/base/Log.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/fps/Firearm.h"
#include "shop/ShopUpgradeData.h"

namespace islands {

void BulletFirearmUpgradeHandler::UpdateUpgradableItem(const ShopUpgradeData& data) {
    // Looked up at the first update and kept; while none is found, the next update looks again.
    if (!_ammo) _ammo = GetComponent<Firearm>();
    if (data.Rank() < 0) {
        Log::Error("Trying apply upgrade on {}. Upgrade '{}' Rank is below zero.",
                   GetObject().Name(), EnumName(data.Item()));
    }
    if (_ammo) _ammo->SetDamage(static_cast<float>(data.Power()));
}

ISLANDS_REGISTER_COMPONENT(BulletFirearmUpgradeHandler)

}  // namespace islands
