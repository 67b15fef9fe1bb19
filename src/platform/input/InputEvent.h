#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>

#include "platform/input/Key.h"

namespace islands {

/// One raw player input, as a device, the autopilot or an input script delivers it to Input.
/// The same record is what the input recorder writes, so a run can be replayed exactly.
struct InputEvent {
    enum class Kind : std::uint8_t { Key, Move, Look, Pointer, Scroll, Click };

    Kind kind = Kind::Key;
    Key key = Key::A;       ///< Kind::Key only.
    bool down = false;      ///< Kind::Key only: pressed (true) or released (false).
    glm::vec2 value{0.0f};  ///< Move: stick; Look: pixels; Pointer: position; Scroll: notches.
    std::string path;       ///< Kind::Click only: the widget path, e.g. "Shop/Close".

    static InputEvent KeyChange(Key key, bool down) {
        InputEvent e;
        e.kind = Kind::Key;
        e.key = key;
        e.down = down;
        return e;
    }
    static InputEvent Move(glm::vec2 stick) { return WithValue(Kind::Move, stick); }
    static InputEvent Look(glm::vec2 delta) { return WithValue(Kind::Look, delta); }
    static InputEvent Pointer(glm::vec2 position) { return WithValue(Kind::Pointer, position); }
    static InputEvent Scroll(glm::vec2 delta) { return WithValue(Kind::Scroll, delta); }
    static InputEvent Click(std::string path) {
        InputEvent e;
        e.kind = Kind::Click;
        e.path = std::move(path);
        return e;
    }

    /// Equal when they would act the same: fields a kind does not use are ignored.
    friend bool operator==(const InputEvent& a, const InputEvent& b);

private:
    static InputEvent WithValue(Kind kind, glm::vec2 value) {
        InputEvent e;
        e.kind = kind;
        e.value = value;
        return e;
    }
};

/// The event as an input script command, e.g. "key W down", "move 0 1", "click Shop/Close".
/// Numbers are written so that they parse back to the same float.
std::string FormatInputEvent(const InputEvent& event);

}  // namespace islands
