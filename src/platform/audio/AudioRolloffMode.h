#pragma once

#include "platform/core/EnumNames.h"

#include <array>
#include <string_view>

namespace islands {

/// How a 3D source fades between its minimum and maximum distance.
enum class AudioRolloffMode {
    /// minDistance / distance, held at its value at the maximum distance beyond it.
    Logarithmic = 0,
    /// Full up to the minimum distance, falling in a straight line to silence at the maximum.
    Linear = 1,
};

template <>
struct EnumNames<AudioRolloffMode> {
    static constexpr std::array<std::string_view, 2> Names{"Logarithmic", "Linear"};
};

}  // namespace islands
