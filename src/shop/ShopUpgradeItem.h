#pragma once

#include "platform/core/EnumNames.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace islands {

// The player's upgradable tools and weapons. Stored and reported by name
// ("UpgradeRank_Pistol"); quick slot n holds the item of value n.
enum class ShopUpgradeItem : std::int32_t { Vacuum = 0, Pistol = 1, Shotgun = 2 };

inline constexpr int ShopUpgradeItemCount = 3;

template <>
struct EnumNames<ShopUpgradeItem> {
    static constexpr std::array<std::string_view, 3> Names{"Vacuum", "Pistol", "Shotgun"};
};

}  // namespace islands
