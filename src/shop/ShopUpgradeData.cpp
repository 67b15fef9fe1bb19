#include "shop/ShopUpgradeData.h"

#include "core/PlayerData.h"
#include "shop/UpgradeManager.h"

#include <algorithm>

namespace islands {

ShopUpgradeData::ShopUpgradeData(ShopUpgradeItem item, std::vector<int> powers,
                                 std::vector<int> prices, std::vector<int> levels)
    : _item(item),
      _powerList(std::move(powers)),
      _priceList(std::move(prices)),
      _levelList(std::move(levels)) {}

int ShopUpgradeData::Rank() const {
    return UpgradeManager::GetUpgradeRank(_item);
}

int ShopUpgradeData::Power() const {
    const int rank = Rank();
    if (rank < 0 || _powerList.empty()) return 0;
    return _powerList[static_cast<std::size_t>(std::min(rank, MaxRank()))];
}

int ShopUpgradeData::NextOf(const std::vector<int>& list) const {
    // At the highest rank (a save may hold any rank, up to the most an int holds) there is
    // no next one to count to.
    if (IsMaxRank()) return 0;
    const int next = Rank() + 1;
    if (next >= static_cast<int>(list.size())) return 0;
    return list[static_cast<std::size_t>(next)];
}

int ShopUpgradeData::NextRankPower() const {
    return NextOf(_powerList);
}

int ShopUpgradeData::NextRankPrice() const {
    return NextOf(_priceList);
}

int ShopUpgradeData::NextRankLevel() const {
    return NextOf(_levelList);
}

bool ShopUpgradeData::IsLocked() const {
    return PlayerData::Level() < NextRankLevel();
}

bool ShopUpgradeData::IsMaxRank() const {
    return Rank() >= MaxRank();
}

}  // namespace islands
