/*
 * Translates between PadButton values and text through two tables in enum order, one of canonical
 * names for storage and one of labels for the player. Only the canonical names are parsed back, so
 * a label must not be stored in their place.
 */
#include "platform/input/PadButton.h"

#include "platform/base/TextCompare.h"

#include <array>

namespace islands {
namespace {

// clang-format off
constexpr std::array<std::string_view, PadButtonCount> PadButtonNames = {
    "A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick", "RightStick", "LeftShoulder",
    "RightShoulder", "DpadUp", "DpadDown", "DpadLeft", "DpadRight", "LeftTrigger", "RightTrigger",
};
// clang-format on
static_assert(PadButtonNames.back() == "RightTrigger", "a pad button was added without a name");

}  // namespace

std::optional<PadButton> ParsePadButton(std::string_view name) {
    for (std::size_t i = 0; i < PadButtonNames.size(); ++i) {
        // The position is the button: "LeftStick" at index 7 gives PadButton::LeftStick.
        if (EqualsIgnoreCase(name, PadButtonNames[i])) return static_cast<PadButton>(i);
    }
    return std::nullopt;
}

std::string_view PadButtonLabel(PadButton button) {
    // clang-format off
    constexpr std::array<std::string_view, PadButtonCount> Labels = {
        "A", "B", "X", "Y", "Back", "Guide", "Start", "Left stick", "Right stick", "Left bumper",
        "Right bumper", "D-pad up", "D-pad down", "D-pad left", "D-pad right", "Left trigger",
        "Right trigger",
    };
    // clang-format on
    const auto index = static_cast<std::size_t>(button);
    // Index 7 gives "Left stick" here, where PadButtonName gives "LeftStick".
    return index < Labels.size() ? Labels[index] : std::string_view{};
}

std::string_view PadButtonName(PadButton button) {
    const auto index = static_cast<std::size_t>(button);
    // PadButton::Count equals the table size and so yields an empty name.
    return index < PadButtonNames.size() ? PadButtonNames[index] : std::string_view{};
}

}  // namespace islands
