/*
 * Builds the short button names shown next to actions. With asks For, which looks the action up in
 * the bindings of the given device and passes the result to KeyLabel or PadLabel. An empty string
 * means there is no button to show, and With then returns the text alone.
 */
#include "ui/ControlPrompt.h"

#include "platform/core/Engine.h"
#include "platform/fps/InputBindings.h"
#include "platform/input/PadBindings.h"

#include <array>

namespace islands {

std::string ControlPrompt::KeyLabel(Key key) {
    // A prompt sits beside its action on the HUD: the mouse's buttons in their short form,
    // every other key as the settings name it.
    switch (key) {
        case Key::Mouse0:
            return "LMB";
        case Key::Mouse1:
            return "RMB";
        case Key::Mouse2:
            return "MMB";
        default:
            // The islands:: qualifier matters: without it the name would find this method and call
            // itself without end.
            return std::string(islands::KeyLabel(key));
    }
}

// The caps are indexed by the button's numeric value, so their order must follow PadButton: value
// 2 gives "X". A new button needs its cap at the same position. A value past the end gives an
// empty label.
std::string ControlPrompt::PadLabel(PadButton button) {
    // clang-format off
    static constexpr std::array<std::string_view, PadButtonCount> Caps = {
        "A", "B", "X", "Y", "Back", "Guide", "Start", "LS", "RS", "LB", "RB",
        "D-Up", "D-Down", "D-Left", "D-Right", "LT", "RT"};
    // clang-format on
    const auto index = static_cast<std::size_t>(button);
    return index < Caps.size() ? std::string(Caps[index]) : std::string();
}

std::string ControlPrompt::For(std::string_view action, InputDevice device) {
    Engine& engine = Engine::Current();
    switch (device) {
        case InputDevice::KeyboardMouse:
            if (const auto key = engine.Service<InputBindings>().KeyFor(action))
                return KeyLabel(*key);
            return {};
        case InputDevice::Pad:
            if (const auto button = engine.Service<PadBindings>().ButtonFor(action))
                return PadLabel(*button);
            return {};
        case InputDevice::Touch:
            return {};
    }
    return {};
}

// With "E" bound, the text "Talk" becomes "E Talk"; with nothing bound it stays "Talk", without a
// leading space.
std::string ControlPrompt::With(std::string_view action, InputDevice device,
                                const std::string& text) {
    const std::string button = For(action, device);
    return button.empty() ? text : button + " " + text;
}

InputDevice ControlPrompt::LastDevice() {
    return Engine::Current().GetPlatform().LastDevice();
}

}  // namespace islands
