#pragma once

#include "platform/core/EnumNames.h"

#include <array>
#include <string_view>

namespace islands {

// The mixer volumes the game drives; each maps to the exposed parameter "<name>Volume".
enum class AudioGroupName {
    Master = 0,
    Voice = 1,
    Sound = 2,
};

template <>
struct EnumNames<AudioGroupName> {
    static constexpr std::array<std::string_view, 3> Names{"Master", "Voice", "Sound"};
};

}  // namespace islands
