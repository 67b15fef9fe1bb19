#pragma once

#include "platform/core/Event.h"
#include "shop/ShopUpgradeItem.h"

#include <string>

namespace islands {

class ShopUpgradeData;

// The upgrade ranks of the vacuum, the pistol and the shotgun. The rank is the only state and
// lives in the stored settings ("UpgradeRank_{item}", -1 while not owned); the tables come
// from the authored data assets "UpgradeVacuum", "UpgradePistol" and "UpgradeShotgun", read
// once a run from the content that is loaded.
class UpgradeManager {
public:
    UpgradeManager() = delete;

    static int GetUpgradeRank(ShopUpgradeItem item);
    // Raises the rank by one, saves, then raises UpgradeRankAddEvent. An item already at its
    // highest rank stays there: nothing is stored and false is returned.
    static bool AddUpgradeRank(ShopUpgradeItem item);
    // The run's shared record of the item.
    static const ShopUpgradeData& GetUpgradeData(ShopUpgradeItem item);
    static int GetDefaultRank(ShopUpgradeItem) { return -1; }
    static std::string RankKey(ShopUpgradeItem item);

    // The record of the item whose rank just rose (its Rank() reads the new value).
    static Event<const ShopUpgradeData&>& UpgradeRankAddEvent();
};

}  // namespace islands
