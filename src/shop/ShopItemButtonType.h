#pragma once

#include "platform/core/EnumNames.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace islands {

// The shop's entries: the three upgradable items and the first-aid kit.
enum class ShopItemButtonType : std::int32_t { Vacuum = 0, Pistol = 1, Aid = 2, Shotgun = 3 };

template <>
struct EnumNames<ShopItemButtonType> {
    static constexpr std::array<std::string_view, 4> Names{"Vacuum", "Pistol", "Aid", "Shotgun"};
};

}  // namespace islands
