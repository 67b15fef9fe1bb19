#pragma once

#include "platform/content/Asset.h"

#include <vector>

namespace islands {

// One item's authored upgrade table: per rank (0 first) the power it gives, the money it
// costs to reach and the player level it needs. The three lists have one entry per rank.
class ShopUpgradeTable final : public Asset {
public:
    const std::vector<int>& PowerList() const { return _powerList; }
    const std::vector<int>& PriceList() const { return _priceList; }
    const std::vector<int>& LevelList() const { return _levelList; }

    void Describe(Fields& f) override;

private:
    std::vector<int> _powerList;
    std::vector<int> _priceList;
    std::vector<int> _levelList;
};

}  // namespace islands
