#pragma once

#include "platform/input/Key.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>

union SDL_Event;

namespace islands {

class Button;
class Input;
class UiSystem;

/// Turns the window's keyboard and mouse events into the game's Input, the same calls a
/// script makes, so a recording of a desktop session replays headless. While the player
/// plays, the mouse is captured and its motion is look (in pixels); Escape frees the cursor,
/// and a click that hits no button captures it again, as does play resuming (a panel's
/// Resume, the prelude's Continue). With a free cursor the left button clicks the interface's
/// buttons through Input::Click, so recordings keep those clicks too.
class WindowInput {
public:
    /// The game key an SDL scancode stands for, if any.
    static std::optional<Key> KeyFor(int scancode);
    /// The path Input::Click resolves back to this button: its canvas object's name, then
    /// the names below it.
    static std::string ButtonPath(const Button& button);

    /// Applies one event. `screenSize` is the window's size in pixels.
    void Handle(const SDL_Event& event, Input& input, UiSystem& ui, glm::vec2 screenSize);

    /// Whether the mouse should be captured now: the game wants it locked (or hides the
    /// cursor) and the player has not freed it.
    bool WantsCapture(bool gameShowsCursor) const { return !_freed && !gameShowsCursor; }
    bool Freed() const { return _freed; }
    bool Captured() const { return _captured; }
    /// The left button is held down (a button under a free cursor shows it pressed).
    bool LeftHeld() const { return _leftHeld; }
    /// Set by the window when the cursor is actually captured.
    void SetCaptured(bool captured) { _captured = captured; }
    /// Decides this frame's capture, once the events are in, and keeps it: `gameShowsCursor`
    /// while the game works its panels, `overlayOpen` while a panel of the window's own is
    /// up. When both go away play resumes, and so does the capture: the player's next motion
    /// turns the view without a click on the world first.
    bool UpdateCapture(bool gameShowsCursor, bool overlayOpen);
    /// F11 was pressed since the last call.
    bool TakeFullscreenToggle();
    /// Lets go of every key the game holds down and frees the cursor (the window lost the
    /// focus, or a panel of the window's own opened over the game).
    void ReleaseAll(Input& input);
    /// Look motion is multiplied by this before the game gets it (the player's sensitivity),
    /// so a recording holds the look the game received and replays it headless.
    void SetLookScale(float scale) { _lookScale = scale; }
    bool QuitRequested() const { return _quit; }

private:
    bool _freed = false;
    bool _captured = false;
    bool _cursorWasShown = false;
    bool _leftHeld = false;
    bool _toggleFullscreen = false;
    bool _quit = false;
    float _lookScale = 1.0f;
};

}  // namespace islands
