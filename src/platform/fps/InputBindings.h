#pragma once

#include "platform/core/Event.h"
#include "platform/input/Key.h"

#include <glm/glm.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace islands {

class Engine;
class Input;
class SettingsStore;

/// The keys the player's named actions are bound to ("Jump", "Fire", "Aim", "Reload", "Use",
/// "Run", "Aid" for a first-aid kit, "Beam" for a charge of the power-up beam, and the four
/// ways to walk), which the character's input components read instead of fixed keys. One per
/// engine (Engine::Service): each run starts from the defaults.
class InputBindings {
public:
    static constexpr std::string_view Jump = "Jump";
    static constexpr std::string_view Fire = "Fire";
    static constexpr std::string_view Aim = "Aim";
    static constexpr std::string_view Reload = "Reload";
    static constexpr std::string_view Use = "Use";
    static constexpr std::string_view Run = "Run";
    static constexpr std::string_view Aid = "Aid";
    static constexpr std::string_view Beam = "Beam";
    static constexpr std::string_view Forward = "Forward";
    static constexpr std::string_view Back = "Back";
    static constexpr std::string_view Left = "Left";
    static constexpr std::string_view Right = "Right";

    explicit InputBindings(Engine& engine);

    /// The bindings of the current engine.
    static InputBindings& Current();

    /// The key bound to an action; none for an action nothing is bound to.
    std::optional<Key> KeyFor(std::string_view action) const;
    /// Binds an action to a key (a new action name binds too) and raises BindingsChangedEvent
    /// when the key changed. An empty action name or an invalid key is logged and skipped.
    void Rebind(std::string_view action, Key key);
    /// The same by key name (Key.h: "E", "Mouse0", "Space"); an unknown name is logged.
    void Rebind(std::string_view action, std::string_view keyName);
    /// Every binding back to its default; BindingsChangedEvent for each that changed.
    void ResetToDefaults();

    /// The stored-settings key that keeps the player's key for an action ("KeyBinding_Jump").
    static std::string StoredKey(std::string_view action);
    /// Takes the keys the player chose in an earlier session; a stored name that is no key
    /// is logged and skipped. Runs at start, headless too, so a recorded session replays with
    /// the bindings it was played with.
    void Load(const SettingsStore& store);
    /// Rebinds and keeps the choice for later sessions (and saves).
    void RebindAndStore(std::string_view action, Key key, SettingsStore& store);
    /// Every action's name, in order.
    std::vector<std::string> Actions() const;

    /// Where the player asks to walk (Input::MoveAxis) with the keys bound to the four ways.
    glm::vec2 MoveAxis(const Input& input) const;
    /// The action's key this frame, as Input reads it; false for an unbound action.
    bool GetKey(const Input& input, std::string_view action) const;
    bool GetKeyDown(const Input& input, std::string_view action) const;
    bool GetKeyUp(const Input& input, std::string_view action) const;

    /// (action, its new key).
    Event<const std::string&, Key> BindingsChangedEvent;

private:
    static std::map<std::string, Key, std::less<>> Defaults();

    std::map<std::string, Key, std::less<>> _keys;
};

}  // namespace islands
