#pragma once

#include "shop/UpgradeHandler.h"

namespace islands {

class Firearm;

// A gun's damage per bullet follows its item's rank (0 while not owned).
class BulletFirearmUpgradeHandler final : public UpgradeHandler {
protected:
    void UpdateUpgradableItem(const ShopUpgradeData& data) override;

private:
    Firearm* _ammo = nullptr;
};

}  // namespace islands
