/*
 * Translates between Key values and text through one table whose positions are the enum's values.
 * ParseKey searches that table and then the aliases, KeyName indexes it directly, and KeyLabel
 * replaces the names a player would not expect and leaves the rest to KeyName. A new key therefore
 * needs its name at the same position in the table as in the enum.
 */
#include "platform/input/Key.h"

#include "platform/base/TextCompare.h"

#include <array>
#include <utility>

namespace islands {
namespace {

// Canonical names, indexed by Key; ParseKey also accepts the aliases below.
// clang-format off
constexpr std::array<std::string_view, KeyCount> KeyNames = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Space", "LeftShift", "RightShift", "Ctrl", "Escape", "Enter", "Tab", "Backspace",
    "Up", "Down", "Left", "Right",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Mouse0", "Mouse1", "Mouse2",
};
// clang-format on
static_assert(KeyNames.back() == "Mouse2", "a key was added without a name");

// Only for parsing: KeyName never returns these, so "Return" is read as Key::Return but written
// back as "Enter".
constexpr std::pair<std::string_view, Key> Aliases[] = {
    {"Shift", Key::LeftShift},    {"LeftControl", Key::LeftControl}, {"LeftCtrl", Key::LeftControl},
    {"Return", Key::Return},      {"MouseLeft", Key::Mouse0},        {"MouseRight", Key::Mouse1},
    {"MouseMiddle", Key::Mouse2}, {"Alpha0", Key::Alpha0},           {"Alpha1", Key::Alpha1},
    {"Alpha2", Key::Alpha2},      {"Alpha3", Key::Alpha3},           {"Alpha4", Key::Alpha4},
    {"Alpha5", Key::Alpha5},      {"Alpha6", Key::Alpha6},           {"Alpha7", Key::Alpha7},
    {"Alpha8", Key::Alpha8},      {"Alpha9", Key::Alpha9},
};

}  // namespace

std::optional<Key> ParseKey(std::string_view name) {
    for (std::size_t i = 0; i < KeyNames.size(); ++i) {
        // The position is the key: "Space" stands after 26 letters and 10 digits, at index 36,
        // which is Key::Space.
        if (EqualsIgnoreCase(name, KeyNames[i])) return static_cast<Key>(i);
    }
    for (const auto& [alias, key] : Aliases) {
        if (EqualsIgnoreCase(name, alias)) return key;
    }
    return std::nullopt;
}

// The result is for display and need not parse: "Esc" and "Left mouse" are in neither table.
std::string_view KeyLabel(Key key) {
    switch (key) {
        case Key::LeftShift:
            return "Shift";
        case Key::RightShift:
            return "Right Shift";
        case Key::Escape:
            return "Esc";
        case Key::Up:
            return "Up arrow";
        case Key::Down:
            return "Down arrow";
        case Key::Left:
            return "Left arrow";
        case Key::Right:
            return "Right arrow";
        case Key::Mouse0:
            return "Left mouse";
        case Key::Mouse1:
            return "Right mouse";
        case Key::Mouse2:
            return "Middle mouse";
        default:
            return KeyName(key);
    }
}

std::string_view KeyName(Key key) {
    const auto index = static_cast<std::size_t>(key);
    // Key::Count equals the table size, so it already falls outside and gives an empty name.
    return index < KeyNames.size() ? KeyNames[index] : std::string_view{};
}

}  // namespace islands
