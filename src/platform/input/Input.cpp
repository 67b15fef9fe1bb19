/*
 * Turns raw events into the per-frame state that game code polls. Apply routes an event to the
 * matching setter, which checks it, updates the state and appends the event to _events, the list
 * the recorder reads. Rejected input is logged and leaves both state and list untouched. Some
 * values last until set again; deltas, clicks and key edges are cleared by BeginFrame, so it must
 * run before a frame's first event.
 */
#include "platform/input/Input.h"

#include <glm/geometric.hpp>

#include <cmath>

#include "platform/base/Log.h"

namespace islands {
namespace {

bool Finite(glm::vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Shortens only vectors longer than 1: (1, 1) has length about 1.414 and becomes about (0.707,
// 0.707), while (0.3, 0) keeps its partial tilt. A zero vector is never divided.
glm::vec2 ClampLength(glm::vec2 v) {
    const float length = glm::length(v);
    return length > 1.0f ? v / length : v;
}

}  // namespace

void Input::BeginFrame() {
    _wentDown.reset();
    _wentUp.reset();
    _look = glm::vec2(0.0f);
    _scroll = glm::vec2(0.0f);
    _clicks.clear();
    _events.clear();
}

void Input::Apply(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::Key:
            SetKey(event.key, event.down);
            return;
        case InputEvent::Kind::Move:
            SetMove(event.value);
            return;
        case InputEvent::Kind::Look:
            AddLook(event.value);
            return;
        case InputEvent::Kind::Pointer:
            SetPointer(event.value);
            return;
        case InputEvent::Kind::Scroll:
            AddScroll(event.value);
            return;
        case InputEvent::Kind::Click:
            Click(event.path);
            return;
    }
    // Reached only by a value outside the named kinds, since every case returns.
    Log::Error("Input: unknown event kind {}", static_cast<int>(event.kind));
}

void Input::SetKey(Key key, bool down) {
    if (!Valid(key)) {
        Log::Error("Input: key code {} is not a key", static_cast<int>(key));
        return;
    }
    const auto i = static_cast<std::size_t>(key);
    // Repeats from the OS arrive as downs of a held key: they are not new presses.
    if (down && !_held[i]) _wentDown[i] = true;
    // An up counts only for a key that was held. Down and up in one frame set both edges and leave
    // _held false.
    if (!down && _held[i]) _wentUp[i] = true;
    _held[i] = down;
    _events.push_back(InputEvent::KeyChange(key, down));
}

void Input::SetMove(glm::vec2 stick) {
    if (!Finite(stick)) {
        Log::Error("Input: move ({}, {}) is not finite", stick.x, stick.y);
        return;
    }
    _stick = stick;
    _events.push_back(InputEvent::Move(stick));
}

void Input::AddLook(glm::vec2 delta) {
    if (!Finite(delta)) {
        Log::Error("Input: look ({}, {}) is not finite", delta.x, delta.y);
        return;
    }
    // Several deltas in one frame add up: (3, 0) and (2, 1) give (5, 1).
    _look += delta;
    _events.push_back(InputEvent::Look(delta));
}

void Input::SetPointer(glm::vec2 position) {
    if (!Finite(position)) {
        Log::Error("Input: pointer ({}, {}) is not finite", position.x, position.y);
        return;
    }
    _pointer = position;
    _events.push_back(InputEvent::Pointer(position));
}

void Input::AddScroll(glm::vec2 delta) {
    if (!Finite(delta)) {
        Log::Error("Input: scroll ({}, {}) is not finite", delta.x, delta.y);
        return;
    }
    _scroll += delta;
    _events.push_back(InputEvent::Scroll(delta));
}

void Input::Click(std::string path) {
    // A recording writes the path as one word, so one with spaces could not be replayed.
    if (path.empty() || path.find_first_of(" \t\r\n#") != std::string::npos) {
        Log::Error("Input: '{}' is not a widget path", path);
        return;
    }
    // Copied into the event first, because the next line moves path away.
    _events.push_back(InputEvent::Click(path));
    _clicks.push_back(std::move(path));
}

bool Input::GetKey(Key key) const {
    if (!Valid(key)) return false;
    const auto i = static_cast<std::size_t>(key);
    return _held[i] || _wentDown[i];
}

bool Input::GetKeyDown(Key key) const {
    return Valid(key) && _wentDown[static_cast<std::size_t>(key)];
}

bool Input::GetKeyUp(Key key) const {
    return Valid(key) && _wentUp[static_cast<std::size_t>(key)];
}

glm::vec2 Input::MoveAxis(Key forward, Key back, Key left, Key right) const {
    if (_stick != glm::vec2(0.0f)) return ClampLength(_stick);
    auto held = [this](Key k) { return GetKey(k) ? 1.0f : 0.0f; };
    // Opposite keys cancel: left and right together give 0 on x. GetKey also counts a key tapped
    // within the frame.
    return ClampLength({held(right) - held(left), held(forward) - held(back)});
}

// Guards the bitset indexing, as operator[] does no range check of its own.
bool Input::Valid(Key key) {
    return static_cast<std::size_t>(key) < KeyCount;
}

}  // namespace islands
