#include "platform/input/InputEvent.h"

#include <fmt/format.h>

namespace islands {

bool operator==(const InputEvent& a, const InputEvent& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
        case InputEvent::Kind::Key:
            return a.key == b.key && a.down == b.down;
        case InputEvent::Kind::Click:
            return a.path == b.path;
        default:
            return a.value == b.value;
    }
}

std::string FormatInputEvent(const InputEvent& event) {
    // fmt's default float output is the shortest text that reads back to the same float,
    // which is what makes a recording replay bit for bit.
    const glm::vec2 v = event.value;
    switch (event.kind) {
        case InputEvent::Kind::Key:
            return fmt::format("key {} {}", KeyName(event.key), event.down ? "down" : "up");
        case InputEvent::Kind::Move:
            return fmt::format("move {} {}", v.x, v.y);
        case InputEvent::Kind::Look:
            return fmt::format("look {} {}", v.x, v.y);
        case InputEvent::Kind::Pointer:
            return fmt::format("pointer {} {}", v.x, v.y);
        case InputEvent::Kind::Scroll:
            return fmt::format("scroll {} {}", v.x, v.y);
        case InputEvent::Kind::Click:
            return fmt::format("click {}", event.path);
    }
    return {};
}

}  // namespace islands
