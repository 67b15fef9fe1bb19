/*
 * Passes the power of the vacuum's current rank to the InputVacuum on the same object, and leaves
 * it alone while the item is not owned.
 */
#include "shop/VacuumUpgradeHandler.h"

#include "harvesting/InputVacuum.h"
#include "platform/core/ComponentRegistry.h"
#include "shop/ShopUpgradeData.h"

namespace islands {

void VacuumUpgradeHandler::UpdateUpgradableItem(const ShopUpgradeData& data) {
    if (!_vacuum) _vacuum = GetComponent<InputVacuum>();
    if (!_vacuum || !data.IsBought()) return;
    _vacuum->SetVacuumPower(static_cast<float>(data.Power()));
}

ISLANDS_REGISTER_COMPONENT(VacuumUpgradeHandler)

}  // namespace islands
