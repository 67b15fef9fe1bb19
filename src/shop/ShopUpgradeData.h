#pragma once

#include "shop/ShopUpgradeItem.h"

#include <vector>

namespace islands {

// One upgradable item's tables with its stored rank. Everything is read from the stored rank
// on every call. A rank stored beyond the tables (an old save, a hand edit) counts as the
// highest rank: it keeps the last power and offers nothing more.
class ShopUpgradeData {
public:
    ShopUpgradeData(ShopUpgradeItem item, std::vector<int> powers, std::vector<int> prices,
                    std::vector<int> levels);
    ShopUpgradeData(const ShopUpgradeData&) = delete;
    ShopUpgradeData& operator=(const ShopUpgradeData&) = delete;

    ShopUpgradeItem Item() const { return _item; }
    int Rank() const;
    // 0 while not owned.
    int Power() const;
    // 0 at the highest rank.
    int NextRankPower() const;
    int NextRankPrice() const;
    int NextRankLevel() const;
    // The player's level is below what the next rank needs (never at the highest rank).
    bool IsLocked() const;
    bool IsBought() const { return Rank() >= 0; }
    bool IsMaxRank() const;
    // The highest rank the tables hold (-1 for empty tables).
    int MaxRank() const { return static_cast<int>(_powerList.size()) - 1; }

private:
    friend class UpgradeManager;
    int NextOf(const std::vector<int>& list) const;

    ShopUpgradeItem _item;
    std::vector<int> _powerList;
    std::vector<int> _priceList;
    std::vector<int> _levelList;
};

}  // namespace islands
