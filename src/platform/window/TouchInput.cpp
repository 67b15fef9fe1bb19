/*
 * Tracks each finger from touch to lift and turns it into a click, movement or look. A landing
 * finger gets its role in Handle and is stored with its starting point; later events find it by
 * its id and act on that role. ReleaseAll empties the same list when touches must end early.
 */
#include "platform/window/TouchInput.h"

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/WindowInput.h"

#include <SDL.h>

#include <algorithm>

namespace islands {

bool TouchInput::Handle(const SDL_Event& event, Input& input, UiSystem& ui, glm::vec2 screenSize) {
    if (event.type != SDL_FINGERDOWN && event.type != SDL_FINGERMOTION &&
        event.type != SDL_FINGERUP)
        return false;
    const SDL_TouchFingerEvent& touch = event.tfinger;
    // SDL gives finger positions as shares of the window, from 0 to 1, so they are scaled to
    // pixels here.
    const glm::vec2 point = glm::vec2(touch.x, touch.y) * screenSize;
    auto finger = std::find_if(_fingers.begin(), _fingers.end(),
                               [&](const Finger& f) { return f.id == touch.fingerId; });
    if (event.type == SDL_FINGERDOWN) {
        _sawTouch = true;
        if (finger != _fingers.end()) _fingers.erase(finger);  // a lift SDL never told of
        Role role = touch.x < 0.5f ? Role::Stick : Role::Look;
        // A button wins over both halves of the screen, and its click is sent on landing, not on
        // lifting.
        if (Button* button = ui.HitTest(point, screenSize)) {
            input.Click(WindowInput::ButtonPath(*button));
            role = Role::Tapped;
        }
        // One stick at a time: a second finger on the left half looks instead.
        if (role == Role::Stick &&
            std::any_of(_fingers.begin(), _fingers.end(),
                        [](const Finger& f) { return f.role == Role::Stick; }))
            role = Role::Look;
        _fingers.push_back({touch.fingerId, role, point});
        return true;
    }
    // A finger with no stored landing, such as one dropped by ReleaseAll, has no role, so its
    // event is consumed without effect.
    if (finger == _fingers.end()) return true;
    if (event.type == SDL_FINGERUP) {
        if (finger->role == Role::Stick) input.SetMove(glm::vec2(0.0f));
        _fingers.erase(finger);
        return true;
    }
    switch (finger->role) {
        case Role::Stick: {
            // Screen y is down; the stick's y is forward.
            glm::vec2 travel = (point - finger->origin) / (StickRadius * screenSize.y);
            travel.y = -travel.y;
            // With a height of 720 full travel is 57.6 pixels: a drag of 28.8 up gives (0, 0.5),
            // one of 5 falls in the dead zone, and longer drags are cut to length 1 with their
            // direction kept.
            const float length = glm::length(travel);
            if (length < StickDeadZone)
                travel = glm::vec2(0.0f);
            else if (length > 1.0f)
                travel /= length;
            input.SetMove(travel);
            break;
        }
        case Role::Look:
            input.AddLook(glm::vec2(touch.dx, touch.dy) * screenSize);
            break;
        case Role::Tapped:
            break;
    }
    return true;
}

void TouchInput::ReleaseAll(Input& input) {
    for (const Finger& f : _fingers) {
        if (f.role == Role::Stick) input.SetMove(glm::vec2(0.0f));
    }
    _fingers.clear();
}

}  // namespace islands
