#pragma once

#include <glm/vec2.hpp>

#include <bitset>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/input/Key.h"

namespace islands {

/// What the player is doing this frame: keys, the move stick, the pointer and widget clicks.
///
/// Each frame the engine calls BeginFrame(), then every input source (the window, the
/// autopilot, an input script) applies its events, then game code reads. Keyboard, stick
/// and script all arrive through the same calls, so game code cannot tell them apart.
class Input {
public:
    /// Starts a frame: forgets this frame's presses, releases, look and scroll deltas,
    /// clicks and the list of applied events. Held keys, the stick and the pointer persist.
    void BeginFrame();

    /// Applies one raw event, exactly as the matching Set/Add/Click call would.
    void Apply(const InputEvent& event);
    void SetKey(Key key, bool down);
    /// Sets the move stick (x = strafe right, y = forward); it stays until set again.
    void SetMove(glm::vec2 stick);
    /// Adds pointer motion in pixels to this frame's look delta.
    void AddLook(glm::vec2 delta);
    void SetPointer(glm::vec2 position);
    /// Adds wheel motion in notches (y = away from the player) to this frame's scroll delta.
    void AddScroll(glm::vec2 delta);
    /// Reports a click on a named widget, e.g. "Shop/Close".
    void Click(std::string path);

    /// True while the key is held, and in the frame it went down even if it was released in
    /// that same frame, so a quick tap still reaches code that only polls held keys.
    bool GetKey(Key key) const;
    /// True in the frame the key went down.
    bool GetKeyDown(Key key) const;
    /// True in the frame the key went up.
    bool GetKeyUp(Key key) const;

    /// The direction the player asks to move, length at most 1. The stick wins while it is
    /// off centre; otherwise W/A/S/D give it (diagonals are normalised).
    glm::vec2 MoveAxis() const { return MoveAxis(Key::W, Key::S, Key::A, Key::D); }
    /// The same with the keys the player moves with.
    glm::vec2 MoveAxis(Key forward, Key back, Key left, Key right) const;
    /// Pointer motion this frame, in pixels.
    glm::vec2 LookDelta() const { return _look; }
    /// Pointer position in window pixels.
    glm::vec2 PointerPosition() const { return _pointer; }
    /// Wheel motion this frame, in notches.
    glm::vec2 ScrollDelta() const { return _scroll; }
    /// Widget paths clicked this frame, in the order they were clicked.
    const std::vector<std::string>& Clicks() const { return _clicks; }

    /// Every event applied since BeginFrame(), in order, including ones that changed nothing
    /// (a repeated key down); replaying them reproduces this frame's state.
    const std::vector<InputEvent>& FrameEvents() const { return _events; }

private:
    static bool Valid(Key key);

    std::bitset<KeyCount> _held;
    std::bitset<KeyCount> _wentDown;
    std::bitset<KeyCount> _wentUp;
    glm::vec2 _stick{0.0f};
    glm::vec2 _look{0.0f};
    glm::vec2 _pointer{0.0f};
    glm::vec2 _scroll{0.0f};
    std::vector<std::string> _clicks;
    std::vector<InputEvent> _events;
};

}  // namespace islands
