#pragma once

#include <SDL.h>

#include <utility>
#include <vector>

namespace islands::test {

/// A game controller that SDL sees as plugged in (SDL's virtual joysticks), with every button
/// and axis of a game controller; the rumble asked of it is kept. SDL's controllers must be
/// started first (GamepadInput does it).
struct VirtualPad {
    int index = -1;
    SDL_Joystick* joystick = nullptr;
    std::vector<std::pair<Uint16, Uint16>> rumbles;

    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        desc.userdata = this;
        desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
            static_cast<VirtualPad*>(self)->rumbles.emplace_back(low, high);
            return 0;
        };
        index = SDL_JoystickAttachVirtualEx(&desc);
        joystick = SDL_JoystickOpen(index);
        Trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.0f);
        Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
    }
    ~VirtualPad() { Unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void Unplug() {
        if (joystick) SDL_JoystickClose(joystick);
        joystick = nullptr;
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        index = -1;
    }
    /// A stick's axis, -1..1 (SDL's y is down).
    void Axis(SDL_GameControllerAxis axis, float value) {
        SDL_JoystickSetVirtualAxis(joystick, axis, static_cast<Sint16>(value * 32767.0f));
    }
    /// SDL maps a virtual trigger's whole axis onto the trigger's travel: -32768 is at rest.
    void Trigger(SDL_GameControllerAxis axis, float travel) {
        SDL_JoystickSetVirtualAxis(joystick, axis,
                                   static_cast<Sint16>(-32768.0f + travel * 65535.0f));
    }
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
    }
};

}  // namespace islands::test
