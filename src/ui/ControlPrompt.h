#pragma once

#include "platform/core/Platform.h"
#include "platform/input/Key.h"
#include "platform/input/PadButton.h"

#include <string>
#include <string_view>

namespace islands {

/// The button of a player's action as a prompt names it, on the device the player last used:
/// the bound key ("E", "R", "LMB") or the pad's bound button ("X", "RT"); nothing on touch,
/// where the touch buttons stand for the prompts.
class ControlPrompt {
public:
    /// The cap of a key as a prompt shows it.
    static std::string KeyLabel(Key key);
    /// The cap of a pad button as a prompt shows it (the Xbox layout).
    static std::string PadLabel(PadButton button);
    /// The button the current engine's bindings give `action` on `device`; empty on touch and
    /// for an action with nothing bound.
    static std::string For(std::string_view action, InputDevice device);
    /// "E Talk": the button, a space, then `text`; `text` alone when there is no button.
    static std::string With(std::string_view action, InputDevice device, const std::string& text);
    /// The device the current engine's player used last.
    static InputDevice LastDevice();
};

}  // namespace islands
