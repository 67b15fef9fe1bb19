#pragma once

#include <span>
#include <string>

#include "platform/input/InputEvent.h"

namespace islands {

class Input;

/// Writes the inputs a run received as an input script of "frame N" lines, which replays to
/// the same run.
class InputRecorder {
public:
    /// Records the events Input applied this frame (call after all sources applied theirs).
    void Record(int frame, const Input& input);
    /// Records events applied at a frame. Frames must not go backwards; such a call is
    /// logged and skipped.
    void Record(int frame, std::span<const InputEvent> events);

    /// The recording so far, as input script text.
    const std::string& Text() const { return _text; }
    /// Writes the recording to a file; false (and logged) when it cannot.
    bool Save(const std::string& path) const;

    /// Writes the wall clock's start ("clock 2026-12-23T09:31:15") at the head of the
    /// recording, so its replay starts the clock at the same time.
    void SetClockStart(const std::string& start);

    /// The last frame recorded, -1 before any.
    int LastFrame() const { return _lastFrame; }

private:
    std::string _text = "# recorded input\n";
    int _lastFrame = -1;
};

}  // namespace islands
