/*
 * Follows one item's rank between enable and disable, passing the upgrade data to
 * UpdateUpgradableItem, the hook subclasses override.
 */
#include "shop/UpgradeHandler.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "shop/ShopUpgradeData.h"
#include "shop/UpgradeManager.h"

namespace islands {

void UpgradeHandler::Describe(Fields& f) {
    f.Field("Item", _item);
}

void UpgradeHandler::OnEnable() {
    _rankSubscription = UpgradeManager::UpgradeRankAddEvent().SubscribeScoped(
        LifeToken(), [this](const ShopUpgradeData& data) { OnUpgradeRankChanged(data); });
    // The event tells only of ranks added from now on, so the current one is applied here.
    UpdateUpgradableItem(UpgradeManager::GetUpgradeData(_item));
}

void UpgradeHandler::OnDisable() {
    _rankSubscription.Reset();
}

void UpgradeHandler::OnUpgradeRankChanged(const ShopUpgradeData& data) {
    if (data.Item() == _item) UpdateUpgradableItem(data);
}

ISLANDS_REGISTER_COMPONENT(UpgradeHandler)

}  // namespace islands
