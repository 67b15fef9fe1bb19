#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace islands {

/// A button of a game controller as the player's pad bindings name it: the face buttons in
/// the Xbox layout (A below, B right, X left, Y above), the middle buttons, the sticks
/// pressed in, the shoulders, the D-pad, and the two triggers taken as buttons.
// clang-format off
enum class PadButton : std::uint8_t {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight, LeftTrigger, RightTrigger,
    Count
};
// clang-format on

inline constexpr std::size_t PadButtonCount = static_cast<std::size_t>(PadButton::Count);

/// The button a stored binding names, case-insensitively ("A", "LeftShoulder", "RightTrigger").
std::optional<PadButton> ParsePadButton(std::string_view name);
/// The canonical name of a button, which ParsePadButton reads back ("" for Count or worse).
std::string_view PadButtonName(PadButton button);

/// The button as a player names it: "Left stick", "Right bumper", "D-pad up", "Left trigger"
/// ("" for none).
std::string_view PadButtonLabel(PadButton button);

}  // namespace islands
