#pragma once

#include "shop/UpgradeHandler.h"

namespace islands {

class InputVacuum;

// The vacuum's suction power follows the vacuum's rank. The player starts out holding the
// vacuum before it is taken in the shop: until then it keeps its authored power, which is
// the authored power of the first rank, so taking it changes nothing and upgrades add to it.
class VacuumUpgradeHandler final : public UpgradeHandler {
protected:
    void UpdateUpgradableItem(const ShopUpgradeData& data) override;

private:
    InputVacuum* _vacuum = nullptr;
};

}  // namespace islands
