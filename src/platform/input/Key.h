#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace islands {

/// A keyboard key or mouse button, as the game reads it.
// clang-format off
enum class Key : std::uint8_t {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, LeftShift, RightShift, LeftControl, Escape, Return, Tab, Backspace,
    Up, Down, Left, Right,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Mouse0, Mouse1, Mouse2,
    Count
};
// clang-format on

inline constexpr std::size_t KeyCount = static_cast<std::size_t>(Key::Count);

/// The key a script or content file names, case-insensitively: "A".."Z", "0".."9", "Space",
/// "Shift" (the left one), "LeftShift", "RightShift", "Ctrl", "Escape", "Enter", "Tab",
/// "Backspace", "Up", "Down", "Left", "Right", "F1".."F12", "Mouse0"/"MouseLeft",
/// "Mouse1"/"MouseRight", "Mouse2". Empty for anything else.
std::optional<Key> ParseKey(std::string_view name);

/// The canonical name of a key, which ParseKey reads back ("" for Key::Count or worse).
std::string_view KeyName(Key key);

/// The key as a player names it, on a key cap or in a manual: "W", "Shift", "Left mouse",
/// "Esc", "Up arrow" ("" for Key::Count or worse).
std::string_view KeyLabel(Key key);

}  // namespace islands
