/*
 * Translates SDL keyboard, mouse and window events into calls on the game's input, and decides
 * when the mouse belongs to the game. Handle applies events one at a time, and UpdateCapture then
 * settles the capture for the frame. Two flags carry that decision: one says the player has freed
 * the cursor, the other whether it is captured now. The second also steers Handle, where motion
 * and buttons mean different things under a captured and a free cursor.
 */
#include "platform/window/WindowInput.h"

#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

#include <SDL.h>

#include <vector>

namespace islands {

// Letters, digits 1 to 9 and function keys are mapped by their distance from the first of the run,
// which relies on Key listing them in the same order as SDL. For example, the scancode for C is
// two past A and gives the key two past Key::A. Other scancodes need a case below or yield
// nothing.
std::optional<Key> WindowInput::KeyFor(int scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + scancode - SDL_SCANCODE_A);
    // SDL orders the number row 1..9, 0.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha1) + scancode - SDL_SCANCODE_1);
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + scancode - SDL_SCANCODE_F1);
    switch (scancode) {
        case SDL_SCANCODE_0:
            return Key::Alpha0;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftControl;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_RETURN:
            return Key::Return;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        default:
            return std::nullopt;
    }
}

// Climbs from the button to the nearest object with a Canvas, or to the root if there is none,
// then joins the names from the top down. A button Slot under Bar under a canvas Hud gives
// Hud/Bar/Slot.
std::string WindowInput::ButtonPath(const Button& button) {
    std::vector<const Object*> chain;
    for (const Object* o = &button.GetObject(); o; o = o->Parent()) {
        chain.push_back(o);
        // The canvas object is added before the climb stops, so its name opens the path.
        if (o->GetComponent<Canvas>()) break;
    }
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->Name();
    }
    return path;
}

// Reading clears the request, so presses of F11 between two calls count as one toggle.
bool WindowInput::TakeFullscreenToggle() {
    const bool t = _toggleFullscreen;
    _toggleFullscreen = false;
    return t;
}

bool WindowInput::UpdateCapture(bool gameShowsCursor, bool overlayOpen) {
    const bool shown = gameShowsCursor || overlayOpen;
    // Only the change from shown to hidden clears the freed flag. Clearing it on every hidden
    // frame would undo Escape at once, since Escape frees the cursor while the game itself shows
    // none.
    if (_cursorWasShown && !shown) _freed = false;
    _cursorWasShown = shown;
    // An open overlay rules out capture whatever the game wants.
    _captured = !overlayOpen && WantsCapture(gameShowsCursor);
    return _captured;
}

void WindowInput::ReleaseAll(Input& input) {
    for (std::size_t k = 0; k < KeyCount; ++k) {
        const Key key = static_cast<Key>(k);
        // Only keys that are down get a release, so the input receives no calls for idle keys.
        if (input.GetKey(key)) input.SetKey(key, false);
    }
    // With the cursor marked as freed, the next UpdateCapture won't take the mouse back by itself.
    _freed = true;
}

void WindowInput::Handle(const SDL_Event& event, Input& input, UiSystem& ui, glm::vec2 screenSize) {
    switch (event.type) {
        case SDL_QUIT:
            _quit = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Key repeats are dropped, so holding a key gives one press and one release.
            if (event.key.repeat) break;
            const bool down = event.type == SDL_KEYDOWN;
            const std::optional<Key> key = KeyFor(event.key.keysym.scancode);
            if (!key) break;
            // Escape and F11 have an effect here and still reach the game as ordinary keys below.
            if (down && *key == Key::Escape) _freed = true;
            if (down && *key == Key::F11) _toggleFullscreen = true;
            input.SetKey(*key, down);
            break;
        }
        case SDL_MOUSEMOTION:
            // A captured mouse has no useful position, so its relative motion turns the view; a
            // free one moves the pointer instead.
            if (_captured) {
                input.AddLook({static_cast<float>(event.motion.xrel) * _lookScale,
                               static_cast<float>(event.motion.yrel) * _lookScale});
            } else {
                input.SetPointer(
                    {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // Any button other than left or right counts as Mouse2.
            const Key key = event.button.button == SDL_BUTTON_LEFT    ? Key::Mouse0
                            : event.button.button == SDL_BUTTON_RIGHT ? Key::Mouse1
                                                                      : Key::Mouse2;
            // This is recorded before the capture check, so it follows the left button in both
            // modes.
            if (key == Key::Mouse0) _leftHeld = down;
            if (!_captured) {
                // Under a free cursor only the press matters, and it is never passed on as a mouse
                // key.
                if (!down) break;
                const glm::vec2 point(static_cast<float>(event.button.x),
                                      static_cast<float>(event.button.y));
                // The pointer is moved to the press first, so it is right even if no motion event
                // came before it.
                input.SetPointer(point);
                if (key == Key::Mouse0) {
                    if (Button* button = ui.HitTest(point, screenSize)) {
                        input.Click(ButtonPath(*button));
                        // Leaving here keeps the cursor free after a click on a button.
                        break;
                    }
                }
                // A click on the world takes the player back into the game.
                _freed = false;
                break;
            }
            input.SetKey(key, down);
            break;
        }
        case SDL_MOUSEWHEEL:
            input.AddScroll({static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)});
            break;
        case SDL_WINDOWEVENT:
            // Keys held when the window loses focus would otherwise stay down.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll(input);
            break;
        default:
            break;
    }
}

}  // namespace islands
