#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "shop/WeaponPrefab.h"

#include <vector>

namespace islands {

class FpsCharacter;
class ShopUpgradeData;

// Keeps the player's hands in step with the upgrade ranks: every owned weapon (rank 0 or
// more) is put into the character's inventory once the character exists, after each respawn,
// and the moment a weapon becomes owned; its quick slot (the item's value) is then selected.
class WeaponInventoryController final : public Component {
public:
    void Describe(Fields& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    void UpdateWeapon();
    void AddWeapon(ShopUpgradeItem weaponType);
    // The first entry of that type, or none.
    const WeaponPrefab* GetWeaponPrefab(ShopUpgradeItem weaponType) const;
    void OnUpgradeRankAddEvent(const ShopUpgradeData& upgradeData);
    FpsCharacter* Character() const;

private:
    std::vector<WeaponPrefab> _weapons;
    bool _isInit = false;
    ScopedSubscription _rankSubscription;
    ScopedSubscription _respawnSubscription;
};

}  // namespace islands
