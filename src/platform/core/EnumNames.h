#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <type_traits>

namespace islands {

/// Specialise for an enumeration whose values run 0..N-1 to store it by name:
///     template <> struct EnumNames<ResourceType> {
///         static constexpr std::array<std::string_view, 7> Names{"Wood", ...};
///     };
template <typename E>
struct EnumNames;

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::Names;
};

template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
    const auto i = static_cast<std::size_t>(value);
    return i < EnumNames<E>::Names.size() ? EnumNames<E>::Names[i] : std::string_view{};
}

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name) {
    for (std::size_t i = 0; i < EnumNames<E>::Names.size(); ++i) {
        if (EnumNames<E>::Names[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
}

}  // namespace islands
