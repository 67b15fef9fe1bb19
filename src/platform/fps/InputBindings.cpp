/*
 * Keeps a map from action names to keys and answers key queries through it. Changes go through
 * Rebind, which validates them, updates the map and raises the event, so loading stored keys,
 * resetting and rebinding by key name share the same checks. Load reads the player's stored
 * choices over the defaults set in the constructor, and RebindAndStore writes one choice back.
 * Nothing stops two actions from sharing a key.
 */
#include "platform/fps/InputBindings.h"

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/settings/SettingsStore.h"

namespace islands {

// The map sorts by name, so Actions() lists Aid, Aim, Back and so on rather than this order. The
// transparent comparator lets a string_view be looked up without building a string.
std::map<std::string, Key, std::less<>> InputBindings::Defaults() {
    return {{std::string(Jump), Key::Space}, {std::string(Fire), Key::Mouse0},
            {std::string(Aim), Key::Mouse1}, {std::string(Reload), Key::R},
            {std::string(Use), Key::E},      {std::string(Run), Key::LeftShift},
            {std::string(Aid), Key::H},      {std::string(Beam), Key::Q},
            {std::string(Forward), Key::W},  {std::string(Back), Key::S},
            {std::string(Left), Key::A},     {std::string(Right), Key::D}};
}

glm::vec2 InputBindings::MoveAxis(const Input& input) const {
    // An unbound way is one the player cannot walk: Count is no key Input holds.
    const auto key = [this](std::string_view action) {
        return KeyFor(action).value_or(Key::Count);
    };
    return input.MoveAxis(key(Forward), key(Back), key(Left), key(Right));
}

InputBindings::InputBindings(Engine&) : _keys(Defaults()) {}

std::string InputBindings::StoredKey(std::string_view action) {
    return "KeyBinding_" + std::string(action);
}

void InputBindings::Load(const SettingsStore& store) {
    // Actions() returns a copy of the names, so a handler of the change event can bind a new
    // action without disturbing this loop. Only actions already in the map are looked up in the
    // store; a name bound later does not get its stored key from this call.
    for (const std::string& action : Actions()) {
        const std::string key = StoredKey(action);
        if (!store.HasKey(key)) continue;
        const std::string name = store.GetString(key);
        if (const std::optional<Key> parsed = ParseKey(name)) {
            Rebind(action, *parsed);
        } else {
            Log::Error("InputBindings: the stored key '{}' for '{}' is no key", name, action);
        }
    }
}

void InputBindings::RebindAndStore(std::string_view action, Key key, SettingsStore& store) {
    Rebind(action, key);
    // Rebind returns nothing, so the map is read back to learn whether the key was accepted. A
    // refused key, or one that an event handler has since replaced, is not written to the store.
    if (KeyFor(action) != key) return;
    store.SetString(StoredKey(action), KeyName(key));
    store.Save("setting");
}

std::vector<std::string> InputBindings::Actions() const {
    std::vector<std::string> actions;
    for (const auto& [action, key] : _keys) actions.push_back(action);
    return actions;
}

InputBindings& InputBindings::Current() {
    return Engine::Current().Service<InputBindings>();
}

std::optional<Key> InputBindings::KeyFor(std::string_view action) const {
    const auto it = _keys.find(action);
    if (it == _keys.end()) return std::nullopt;
    return it->second;
}

void InputBindings::Rebind(std::string_view action, Key key) {
    if (action.empty()) {
        Log::Error("InputBindings: an action needs a name to be bound");
        return;
    }
    // Key::Count is one past the last real key. Keeping it out of the map leaves it free to stand
    // for an unbound way in MoveAxis.
    if (key >= Key::Count) {
        Log::Error("InputBindings: cannot bind '{}' to an invalid key", action);
        return;
    }
    auto it = _keys.find(action);
    if (it == _keys.end()) {
        it = _keys.emplace(std::string(action), key).first;
    } else if (it->second == key) {
        // Binding the same key again is silent, so Load and ResetToDefaults notify listeners of
        // real changes alone.
        return;
    } else {
        it->second = key;
    }
    // The map's own copy of the name is passed, since the event takes a std::string and action is
    // just a view.
    BindingsChangedEvent.Raise(it->first, key);
}

void InputBindings::Rebind(std::string_view action, std::string_view keyName) {
    const std::optional<Key> key = ParseKey(keyName);
    if (!key) {
        Log::Error("InputBindings: no key '{}' to bind '{}' to", keyName, action);
        return;
    }
    Rebind(action, *key);
}

void InputBindings::ResetToDefaults() {
    // Actions outside the defaults keep their keys, because the loop visits the default names and
    // removes nothing.
    for (const auto& [action, key] : Defaults()) Rebind(action, key);
}

bool InputBindings::GetKey(const Input& input, std::string_view action) const {
    const std::optional<Key> key = KeyFor(action);
    // The key is tested before it is read, so an unbound action yields false without asking Input.
    return key && input.GetKey(*key);
}

bool InputBindings::GetKeyDown(const Input& input, std::string_view action) const {
    const std::optional<Key> key = KeyFor(action);
    return key && input.GetKeyDown(*key);
}

bool InputBindings::GetKeyUp(const Input& input, std::string_view action) const {
    const std::optional<Key> key = KeyFor(action);
    return key && input.GetKeyUp(*key);
}

}  // namespace islands
