#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "shop/ShopUpgradeItem.h"

namespace islands {

class ShopUpgradeData;

// Gives the tool or weapon it sits on the power of its item's current rank: when enabled
// (so a disabled handler catches up on ranks bought meanwhile) and whenever that rank rises.
class UpgradeHandler : public Component {
public:
    void Describe(Fields& f) override;
    ShopUpgradeItem Item() const { return _item; }
    // Takes effect at the next enable.
    void SetItem(ShopUpgradeItem item) { _item = item; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void UpdateUpgradableItem(const ShopUpgradeData&) {}

private:
    void OnUpgradeRankChanged(const ShopUpgradeData& data);

    ShopUpgradeItem _item = ShopUpgradeItem::Vacuum;
    ScopedSubscription _rankSubscription;
};

}  // namespace islands
