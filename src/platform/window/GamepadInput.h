#pragma once

#include "platform/input/Key.h"
#include "platform/input/PadButton.h"

#include <glm/glm.hpp>

#include <bitset>
#include <optional>
#include <string>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace islands {

class Engine;
class FpsCharacter;
class Input;
class InputBindings;
class PadBindings;
class UiSystem;

/// Turns SDL game controllers into the game's Input, the same calls the keyboard, the mouse
/// and a script make, so a game played with a pad is recorded and replays headless. The left
/// stick is the move stick, the right stick looks (a dead zone, then a response curve, then
/// the player's sensitivity), and the bound buttons press the keys of their actions.
///
/// While a panel is up (the game shows a cursor) the pad works the panel instead: the D-pad
/// moves a focus through the panel's clickable buttons in the panel's own order, A clicks the
/// focused one (through Input::Click, as a mouse click does), B goes back as Escape does.
/// Controllers may come and go at any time; every one attached is read.
class GamepadInput {
public:
    /// Stick travel (0..1) that counts as centred.
    static constexpr float DeadZone = 0.2f;
    /// Exponent of the look curve: small deflections aim finely, a full one turns fast.
    static constexpr float LookCurve = 2.0f;
    /// Look at full deflection, in pointer pixels per second, before the sensitivity.
    static constexpr float LookSpeed = 1200.0f;
    /// A trigger past this travel is pressed.
    static constexpr float TriggerPress = 0.5f;

    GamepadInput();
    ~GamepadInput();
    GamepadInput(const GamepadInput&) = delete;
    GamepadInput& operator=(const GamepadInput&) = delete;

    /// Applies one event if it is a controller's; false for any other event. `menu`: a panel
    /// is up and the pad works it.
    bool Handle(const SDL_Event& event, Input& input, UiSystem& ui, const PadBindings& pad,
                const InputBindings& keys, bool menu);
    /// Once a frame, after the events: the right stick's look for a frame of `deltaTime`
    /// seconds, and the focus kept on a button that is still there.
    void Apply(Input& input, UiSystem& ui, float deltaTime, bool menu);
    /// Lets go of everything the pad holds (the window lost the focus, a panel opened).
    void ReleaseAll(Input& input, const PadBindings& pad, const InputBindings& keys);

    /// The right stick's sensitivity (the settings' pad look sensitivity).
    void SetLookSensitivity(float sensitivity) { _lookSensitivity = sensitivity; }
    /// Rumble on every attached controller that can, unless the player turned it off.
    void SetRumbleEnabled(bool on) { _rumble = on; }
    void Rumble(float strength, float seconds);

    /// The widget path of the focused button; empty with no panel's button focused.
    const std::string& FocusedPath() const { return _focus; }
    /// Whether the pad was the last device the player touched (the HUD's prompts follow it).
    bool LastUsed() const { return _lastUsed; }
    /// The keyboard or the mouse was touched: prompts go back to the keys.
    void OtherDeviceUsed() { _lastUsed = false; }
    std::size_t ControllerCount() const { return _pads.size(); }
    /// Whether any attached controller holds the button now (the triggers past TriggerPress).
    bool Holds(PadButton button) const;

    /// Whether the pad works the panels now rather than playing: a panel paused the game, a
    /// conversation or the prelude holds the player (something took the character's input
    /// focus), or there is no player (the menu's scene). The window frees the cursor then too.
    static bool WorksPanels(Engine& engine);

    /// The rumble the player's own moments ask for, once a frame: a hit taken, a shot of the
    /// held gun, the camera's shake (a chunk rising). Reads what it last saw of `player`.
    void RumbleFor(const FpsCharacter* player);

    /// The move stick after the dead zone: length 0..1, y forward.
    static glm::vec2 Shape(glm::vec2 stick);
    /// The look of a frame for a right stick (already past Shape) before the sensitivity.
    static glm::vec2 LookOf(glm::vec2 shaped, float deltaTime);

private:
    void Press(PadButton button, bool down, Input& input, UiSystem& ui, const PadBindings& pad,
               const InputBindings& keys, bool menu);
    void Release(PadButton button, Input& input, const PadBindings& pad, const InputBindings& keys);
    static std::optional<Key> KeyOf(const std::string& action, const InputBindings& keys);
    void MoveFocus(UiSystem& ui, int step);
    std::vector<std::string> FocusOrder(UiSystem& ui) const;

    std::vector<_SDL_GameController*> _pads;
    glm::vec2 _left{0.0f};
    glm::vec2 _right{0.0f};
    glm::vec2 _sentMove{0.0f};
    std::bitset<PadButtonCount> _held;
    std::string _focus;
    float _lookSensitivity = 1.0f;
    bool _rumble = true;
    bool _lastUsed = false;
    float _seenHealth = -1.0f;
    int _seenMagazine = -1;
};

}  // namespace islands
