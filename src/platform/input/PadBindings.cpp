/*
 * Holds one map from action name to pad button, filled with the defaults and changed only by
 * swapping, so no two actions ever share a button. Load replays stored choices through Rebind, and
 * RebindAndStore writes back the one or two entries a change touched. The set of actions is fixed
 * at construction, as Rebind refuses unknown names.
 */
#include "platform/input/PadBindings.h"

#include "platform/base/Log.h"
#include "platform/settings/SettingsStore.h"

namespace islands {

std::map<std::string, PadButton, std::less<>> PadBindings::Defaults() {
    return {{"Jump", PadButton::A},
            {"Use", PadButton::X},
            {"Reload", PadButton::Y},
            {"Run", PadButton::LeftStick},
            {"Aid", PadButton::B},
            {"Beam", PadButton::DpadUp},
            {"Fire", PadButton::RightTrigger},
            {"Aim", PadButton::LeftTrigger},
            {std::string(Pause), PadButton::Start},
            {std::string(NextSlot), PadButton::RightShoulder},
            {std::string(PreviousSlot), PadButton::LeftShoulder}};
}

PadBindings::PadBindings(Engine&) : _buttons(Defaults()) {}

std::optional<PadButton> PadBindings::ButtonFor(std::string_view action) const {
    const auto it = _buttons.find(action);
    if (it == _buttons.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> PadBindings::ActionFor(PadButton button) const {
    for (const auto& [action, bound] : _buttons) {
        // At most one action can match, because Rebind keeps the buttons distinct.
        if (bound == button) return action;
    }
    return std::nullopt;
}

void PadBindings::Rebind(std::string_view action, PadButton button) {
    const auto it = _buttons.find(action);
    if (it == _buttons.end()) {
        Log::Error("PadBindings: no action '{}' to bind", action);
        return;
    }
    if (button >= PadButton::Count) {
        Log::Error("PadBindings: cannot bind '{}' to an invalid button", action);
        return;
    }
    // Must run before the new button is written, while it->second is still the old one. Binding
    // "Use" (X) to A finds "Jump" on A and gives it X; then "Use" takes A.
    for (auto& [other, bound] : _buttons) {
        if (bound == button && other != it->first) bound = it->second;
    }
    it->second = button;
}

std::vector<std::string> PadBindings::Actions() const {
    std::vector<std::string> actions;
    for (const auto& [action, button] : _buttons) actions.push_back(action);
    return actions;
}

std::string PadBindings::StoredKey(std::string_view action) {
    return "PadBinding_" + std::string(action);
}

void PadBindings::Load(const SettingsStore& store) {
    for (const std::string& action : Actions()) {
        const std::string key = StoredKey(action);
        // No stored key leaves the action as it is: on its default, or on what an earlier swap in
        // this loop gave it.
        if (!store.HasKey(key)) continue;
        const std::string name = store.GetString(key);
        if (const std::optional<PadButton> button = ParsePadButton(name)) {
            Rebind(action, *button);
        } else {
            Log::Error("PadBindings: the stored button '{}' for '{}' is no pad button", name,
                       action);
        }
    }
}

void PadBindings::RebindAndStore(std::string_view action, PadButton button, SettingsStore& store) {
    // Asked before Rebind, since afterwards the button belongs to the action itself.
    const std::optional<std::string> displaced = ActionFor(button);
    Rebind(action, button);
    // Rebind reports nothing back, so a refused change shows only here, and nothing is stored for
    // it.
    if (ButtonFor(action) != button) return;
    // A swap changes two keys: both or neither are kept.
    SettingsStore::Batch batch(store, "setting");
    store.SetString(StoredKey(action), PadButtonName(button));
    // Pressing the button the action already has displaces nobody, so one key is enough.
    if (displaced && *displaced != action)
        store.SetString(StoredKey(*displaced), PadButtonName(*ButtonFor(*displaced)));
    store.Save();
}

}  // namespace islands
