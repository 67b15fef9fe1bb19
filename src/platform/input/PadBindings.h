#pragma once

#include "platform/input/PadButton.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace islands {

class Engine;
class SettingsStore;

/// The pad buttons the player's actions are bound to. The actions the keyboard has too
/// ("Jump", "Fire", "Aim", "Reload", "Use", "Run", "Aid", "Beam") press the key that action is
/// bound to, so the game, a recording and its headless replay see the same keys; the pad's own
/// ("Pause", "NextSlot", "PreviousSlot") stand for Escape and the wheel. One per engine
/// (Engine::Service): each run starts from the defaults, then Load takes the stored choices.
class PadBindings {
public:
    static constexpr std::string_view Pause = "Pause";
    static constexpr std::string_view NextSlot = "NextSlot";
    static constexpr std::string_view PreviousSlot = "PreviousSlot";

    explicit PadBindings(Engine& engine);

    /// The button bound to an action; none for an action nothing is bound to.
    std::optional<PadButton> ButtonFor(std::string_view action) const;
    /// The action a button is bound to, if any.
    std::optional<std::string> ActionFor(PadButton button) const;
    /// Binds an action to a button. A button already bound elsewhere moves to this action and
    /// the other action takes this one's old button, so no press is lost or doubled. An
    /// unknown action or an invalid button is logged and skipped.
    void Rebind(std::string_view action, PadButton button);
    /// Every action's name, in order.
    std::vector<std::string> Actions() const;

    /// The stored-settings key that keeps the player's button for an action ("PadBinding_Jump").
    static std::string StoredKey(std::string_view action);
    /// Takes the buttons the player chose in an earlier session; a stored name that is no
    /// button is logged and skipped.
    void Load(const SettingsStore& store);
    /// Rebinds and keeps the choice (both actions of a swap) for later sessions.
    void RebindAndStore(std::string_view action, PadButton button, SettingsStore& store);

private:
    static std::map<std::string, PadButton, std::less<>> Defaults();

    std::map<std::string, PadButton, std::less<>> _buttons;
};

}  // namespace islands
