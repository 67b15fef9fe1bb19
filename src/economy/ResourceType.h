#pragma once

#include "platform/core/EnumNames.h"

namespace islands {

/// Materials the player holds; stored by name in keys.
enum class ResourceType {
    Wood = 0,
    Planks = 1,
    Stone = 2,
    Bricks = 3,
    Ore = 4,
    Ingot = 5,
    Money = 6
};

constexpr int ResourceTypeCount = 7;

template <>
struct EnumNames<ResourceType> {
    static constexpr std::array<std::string_view, ResourceTypeCount> Names{
        "Wood", "Planks", "Stone", "Bricks", "Ore", "Ingot", "Money"};
};

}  // namespace islands
