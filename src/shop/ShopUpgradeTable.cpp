#include "shop/ShopUpgradeTable.h"

#include "platform/content/AssetTypeRegistry.h"
#include "platform/content/Fields.h"

namespace islands {

void ShopUpgradeTable::Describe(Fields& f) {
    f.Field("_powerList", _powerList);
    f.Field("_priceList", _priceList);
    f.Field("_levelList", _levelList);
    // Ranks are counted along the power list; a shorter price or level list would leave a
    // rank with no price or no level.
    if (f.GetMode() == Fields::Mode::Read &&
        (_priceList.size() != _powerList.size() || _levelList.size() != _powerList.size())) {
        f.Report("_priceList", "the power, price and level lists must have one entry per rank");
    }
}

ISLANDS_REGISTER_ASSET(ShopUpgradeTable)

}  // namespace islands
