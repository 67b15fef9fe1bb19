#pragma once

#include "platform/core/EnumNames.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace islands {

// The consumables the game counts. Stored by name ("InventoryItemAmount_AidKit").
enum class InventoryItem : std::int32_t { AidKit = 0, ShotgunAmmo = 1 };

template <>
struct EnumNames<InventoryItem> {
    static constexpr std::array<std::string_view, 2> Names{"AidKit", "ShotgunAmmo"};
};

}  // namespace islands
