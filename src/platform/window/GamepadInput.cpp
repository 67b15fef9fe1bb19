/*
 * Turns SDL game controller events into the game's own input: keys, scroll steps, moves, looks and
 * button clicks. Handle takes one event at a time, storing stick positions and passing buttons and
 * triggers to Press. Apply then works from the stored sticks with the frame's time, because a
 * stick held still sends no new events. In a menu the D-pad moves a focus kept as a widget path,
 * and the move is held at zero. _held marks the buttons pressed in play, so Release and ReleaseAll
 * let go of just those. RumbleFor goes the other way, from the player's state to the pads.
 */
#include "platform/window/GamepadInput.h"

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/fps/CameraShake.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/fps/Firearm.h"
#include "platform/fps/FirstPersonCamera.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/InputBindings.h"
#include "platform/fps/InputFocus.h"
#include "platform/input/Input.h"
#include "platform/input/PadBindings.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/WindowInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace islands {
namespace {

// A Sint16 reaches -32768, which divides to slightly less than -1; the clamp keeps both ends at
// exactly 1 in size.
float AxisValue(Sint16 value) {
    return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

GamepadInput::GamepadInput() {
    // A failed start is logged and the object stays usable: with no pads, Holds returns false and
    // Rumble does nothing.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning("Window: no game controllers here: {}", SDL_GetError());
}

GamepadInput::~GamepadInput() {
    // The pads are closed while the controller subsystem is still running.
    for (SDL_GameController* pad : _pads) SDL_GameControllerClose(pad);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

glm::vec2 GamepadInput::Shape(glm::vec2 stick) {
    const float length = glm::length(stick);
    // Returning here for a centred stick also keeps the division by length below from dividing by
    // zero.
    if (length <= DeadZone) return glm::vec2(0.0f);
    // Travel past the dead zone is rescaled to 0..1, so the stick starts gently at its edge.
    const float travel = std::min(1.0f, (length - DeadZone) / (1.0f - DeadZone));
    // The direction is kept and the length replaced. With a dead zone of 0.2, a length of 0.6
    // gives (0.6 - 0.2) / 0.8 = 0.5; a diagonal longer than 1 is capped at 1.
    return stick / length * travel;
}

// Bends the length of the stick's travel and keeps its direction. With a curve of 2, half travel
// turns at a quarter of LookSpeed, which leaves fine aim near the centre. The factor deltaTime
// makes the turn depend on time, not on the frame rate.
glm::vec2 GamepadInput::LookOf(glm::vec2 shaped, float deltaTime) {
    const float travel = glm::length(shaped);
    if (travel <= 0.0f) return glm::vec2(0.0f);
    return shaped / travel * std::pow(travel, LookCurve) * LookSpeed * deltaTime;
}

// Returns true for controller and joystick events, even those that change nothing, so false means
// the event is some other device's business.
bool GamepadInput::Handle(const SDL_Event& event, Input& input, UiSystem& ui,
                          const PadBindings& pad, const InputBindings& keys, bool menu) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // In an added event, which is a device index for opening the pad; in a removed event
            // it is an instance id, so removal compares ids instead.
            if (SDL_GameController* opened = SDL_GameControllerOpen(event.cdevice.which)) {
                _pads.push_back(opened);
                Log::Info("Window: game controller '{}' attached",
                          SDL_GameControllerName(opened) ? SDL_GameControllerName(opened) : "");
            } else {
                Log::Warning("Window: cannot open a game controller: {}", SDL_GetError());
            }
            return true;
        case SDL_CONTROLLERDEVICEREMOVED: {
            const auto it = std::find_if(_pads.begin(), _pads.end(), [&](SDL_GameController* p) {
                return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) ==
                       event.cdevice.which;
            });
            if (it != _pads.end()) {
                SDL_GameControllerClose(*it);
                _pads.erase(it);
            }
            // A pad pulled out mid-stride leaves nothing held.
            if (_pads.empty()) {
                // The held buttons and stick positions are shared by the pads, so they are cleared
                // when the last one goes.
                ReleaseAll(input, pad, keys);
                _left = _right = glm::vec2(0.0f);
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const float value = AxisValue(event.caxis.value);
            switch (event.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    _left.x = value;
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    _left.y = value;
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTX:
                    _right.x = value;
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    _right.y = value;
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
                    const PadButton trigger = event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT
                                                  ? PadButton::LeftTrigger
                                                  : PadButton::RightTrigger;
                    // With a threshold of 0.5, a trigger presses above 0.5 and lets go below 0.4;
                    // at 0.45 it stays as it was.
                    const bool held = _held.test(static_cast<std::size_t>(trigger));
                    // A little travel back before it lets go, so a trigger held at the
                    // threshold does not chatter.
                    if (!held && value > TriggerPress)
                        Press(trigger, true, input, ui, pad, keys, menu);
                    else if (held && value < TriggerPress * 0.8f)
                        Press(trigger, false, input, ui, pad, keys, menu);
                    break;
                }
                default:
                    break;
            }
            // Drift inside the dead zone does not count as using the pad.
            if (glm::length(_left) > DeadZone || glm::length(_right) > DeadZone) _lastUsed = true;
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // SDL's buttons up to the D-pad are in the order of PadButton's.
            if (event.cbutton.button <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT)
                Press(static_cast<PadButton>(event.cbutton.button),
                      event.type == SDL_CONTROLLERBUTTONDOWN, input, ui, pad, keys, menu);
            return true;
        case SDL_JOYAXISMOTION:
        case SDL_JOYBALLMOTION:
        case SDL_JOYHATMOTION:
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
        case SDL_JOYDEVICEADDED:
        case SDL_JOYDEVICEREMOVED:
        case SDL_CONTROLLERDEVICEREMAPPED:
            // The same controllers seen as raw joysticks: read through the mapping above.
            return true;
        default:
            return false;
    }
}

// Handles one button or trigger change. A release goes to Release whatever the mode. A press in a
// menu moves the focus, clicks or goes back, and leaves no mark in _held; a press in play marks
// the button and sets the key bound to its action.
void GamepadInput::Press(PadButton button, bool down, Input& input, UiSystem& ui,
                         const PadBindings& pad, const InputBindings& keys, bool menu) {
    if (!down) {
        // What a press held in play is let go of in any mode.
        Release(button, input, pad, keys);
        return;
    }
    _lastUsed = true;
    const std::optional<std::string> action = pad.ActionFor(button);
    if (menu) {
        switch (button) {
            case PadButton::DpadUp:
            case PadButton::DpadLeft:
                MoveFocus(ui, -1);
                return;
            case PadButton::DpadDown:
            case PadButton::DpadRight:
                MoveFocus(ui, 1);
                return;
            case PadButton::A:
                // With no focus yet, a step of 0 picks the first button and this same press clicks
                // it. If there are no buttons the focus stays empty and nothing is clicked.
                if (_focus.empty()) MoveFocus(ui, 0);
                if (!_focus.empty()) input.Click(_focus);
                return;
            case PadButton::B:
            case PadButton::Start:
                // Back, as Escape is on the keyboard.
                input.SetKey(Key::Escape, true);
                // Let go at once: a menu press is not marked in _held, so the button's release
                // would not lift the key.
                input.SetKey(Key::Escape, false);
                return;
            default:
                return;
        }
    }
    if (!action) return;
    _held.set(static_cast<std::size_t>(button));
    if (*action == PadBindings::NextSlot || *action == PadBindings::PreviousSlot) {
        // The wheel away from the player picks the slot before.
        input.AddScroll({0.0f, *action == PadBindings::NextSlot ? -1.0f : 1.0f});
        // A slot change is one scroll step for each press, with no key to hold down.
        return;
    }
    if (const std::optional<Key> key = KeyOf(*action, keys)) input.SetKey(*key, true);
}

// Pause maps to Escape whatever the key bindings say; other actions use the player's key, and one
// without a key gives nothing.
std::optional<Key> GamepadInput::KeyOf(const std::string& action, const InputBindings& keys) {
    return action == PadBindings::Pause ? std::optional(Key::Escape) : keys.KeyFor(action);
}

void GamepadInput::Release(PadButton button, Input& input, const PadBindings& pad,
                           const InputBindings& keys) {
    const auto bit = static_cast<std::size_t>(button);
    // A button pressed in a menu has no mark, so letting it go stops here and cannot lift a key
    // held by other means.
    if (!_held.test(bit)) return;
    _held.reset(bit);
    // The action is looked up again, not remembered from the press, so the bindings must be the
    // same at both. Call ReleaseAll with the old bindings before changing them.
    const std::optional<std::string> action = pad.ActionFor(button);
    if (!action) return;
    const std::optional<Key> key = KeyOf(*action, keys);
    // A key that is already up gets no second release.
    if (key && input.GetKey(*key)) input.SetKey(*key, false);
}

// Gives the focus group as paths, not pointers, so a focus kept from one frame to the next cannot
// dangle when its button is destroyed.
std::vector<std::string> GamepadInput::FocusOrder(UiSystem& ui) const {
    std::vector<std::string> paths;
    for (const Button* button : ui.FocusGroup()) paths.push_back(WindowInput::ButtonPath(*button));
    return paths;
}

void GamepadInput::MoveFocus(UiSystem& ui, int step) {
    const std::vector<std::string> order = FocusOrder(ui);
    if (order.empty()) {
        _focus.clear();
        return;
    }
    const auto it = std::find(order.begin(), order.end(), _focus);
    // A focus that has gone restarts at the first button, whatever the step.
    if (it == order.end()) {
        _focus = order.front();
        return;
    }
    const auto count = static_cast<std::ptrdiff_t>(order.size());
    // Adding count keeps the index from going negative: with three buttons, a step of -1 from
    // index 0 gives (0 - 1 + 3) % 3 = 2, the last one.
    const std::ptrdiff_t index = ((it - order.begin()) + step % count + count) % count;
    _focus = order[static_cast<std::size_t>(index)];
}

void GamepadInput::Apply(Input& input, UiSystem& ui, float deltaTime, bool menu) {
    if (menu) {
        // The focus stays on its button while that is there; a new panel starts at its first.
        const std::vector<std::string> order = FocusOrder(ui);
        if (std::find(order.begin(), order.end(), _focus) == order.end())
            _focus = order.empty() ? std::string() : order.front();
    } else {
        // Cleared in play, so the next menu starts at its first button.
        _focus.clear();
    }
    // SDL's y is down; the game's stick is forward.
    const glm::vec2 shaped = Shape(_left);
    const glm::vec2 move = menu ? glm::vec2(0.0f) : glm::vec2(shaped.x, -shaped.y);
    // Sent on a change alone, so a resting stick does not overwrite, frame after frame, a move set
    // from elsewhere. Opening a menu with the stick pushed sends one zero.
    if (move != _sentMove) {
        input.SetMove(move);
        _sentMove = move;
    }
    if (!menu) {
        const glm::vec2 look = LookOf(Shape(_right), deltaTime) * _lookSensitivity;
        if (look != glm::vec2(0.0f)) input.AddLook(look);
    }
}

// Lets go of what the pad holds in Input. The stored stick positions stay, so a stick still pushed
// is sent again by the next Apply in play.
void GamepadInput::ReleaseAll(Input& input, const PadBindings& pad, const InputBindings& keys) {
    for (std::size_t b = 0; b < PadButtonCount; ++b)
        Release(static_cast<PadButton>(b), input, pad, keys);
    if (_sentMove != glm::vec2(0.0f)) {
        input.SetMove(glm::vec2(0.0f));
        _sentMove = glm::vec2(0.0f);
    }
}

// Asks SDL for the present state instead of reading _held, so it also answers for unbound buttons
// and presses made in a menu. Triggers are axes in SDL and are compared with the press threshold.
bool GamepadInput::Holds(PadButton button) const {
    for (SDL_GameController* pad : _pads) {
        if (button == PadButton::LeftTrigger || button == PadButton::RightTrigger) {
            const auto axis = button == PadButton::LeftTrigger ? SDL_CONTROLLER_AXIS_TRIGGERLEFT
                                                               : SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
            if (AxisValue(SDL_GameControllerGetAxis(pad, axis)) > TriggerPress) return true;
        } else if (SDL_GameControllerGetButton(
                       pad, static_cast<SDL_GameControllerButton>(button)) != 0) {
            return true;
        }
    }
    return false;
}

bool GamepadInput::WorksPanels(Engine& engine) {
    const DialogueSystem* dialogue = engine.FindService<DialogueSystem>();
    // The prelude and the shop take the focus from the character too.
    return engine.GetTime().TimeScale() <= 0.0f || !FpsCharacter::LocalPlayer() ||
           (dialogue && dialogue->IsConversationActive()) ||
           !engine.Service<InputFocus>().CharacterHasFocus();
}

// Finds hits and shots by comparing health and magazine with the values from the previous call, so
// it has to run regularly. A stored -1 means no value yet, and a comparison with it gives neither.
void GamepadInput::RumbleFor(const FpsCharacter* player) {
    if (!player) {
        // Forgetting the old values keeps a new player with less health from feeling a hit on the
        // first call.
        _seenHealth = -1.0f;
        _seenMagazine = -1;
        return;
    }
    const CharacterHealth* health = player->Health();
    const float now = health ? health->CurrentHealth() : -1.0f;
    // Health going from 100 to 80 is a hit; from -1 to 80, on the first call, is not.
    const bool hit = _seenHealth >= 0.0f && now >= 0.0f && now < _seenHealth;
    _seenHealth = now;
    // The held gun's magazine going down is a shot; a reload or a switch only raises it.
    int magazine = -1;
    std::vector<Firearm*> guns;
    player->GetObject().GetComponentsInChildren(guns);
    // If several active guns have a magazine, the last one in the tree counts.
    for (const Firearm* gun : guns) {
        if (gun->GetObject().ActiveInHierarchy() && gun->MagazineSize() > 0)
            magazine = gun->Magazine();
    }
    const bool shot = _seenMagazine >= 0 && magazine >= 0 && magazine < _seenMagazine;
    _seenMagazine = magazine;
    // At most one rumble starts in a call: a hit comes before a shot, and a shot before the
    // camera's shake.
    float shake = 0.0f;
    if (const FirstPersonCamera* camera = player->Camera()) {
        if (const CameraShake* s = camera->GetObject().GetComponent<CameraShake>())
            shake = s->CurrentStrength();
    }
    if (hit)
        Rumble(0.8f, 0.25f);
    else if (shot)
        Rumble(0.35f, 0.08f);
    else if (shake > 0.0f)
        // Renewed every frame while the camera shakes, so it fades with the shake.
        Rumble(std::min(1.0f, shake * 0.5f), 0.1f);
}

void GamepadInput::Rumble(float strength, float seconds) {
    if (!_rumble || _pads.empty()) return;
    // Clamping first keeps the product within 16 bits, as converting a larger float would be
    // undefined. A strength of 0.5 becomes 32767.
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
    const auto ms = static_cast<Uint32>(std::clamp(seconds, 0.0f, 5.0f) * 1000.0f);
    // Both motors run at the same level, and a new call replaces the rumble still running on that
    // pad.
    for (SDL_GameController* p : _pads) SDL_GameControllerRumble(p, level, level, ms);
}

}  // namespace islands
