/*
 * Builds the recording as text in memory, one "frame N command" line per event in the order given,
 * and writes it to disk only on Save. _lastFrame keeps the frame numbers from going backwards.
 */
#include "platform/input/InputRecorder.h"

#include <fmt/format.h>

#include <fstream>

#include "platform/base/Log.h"
#include "platform/input/Input.h"

namespace islands {

void InputRecorder::Record(int frame, const Input& input) {
    Record(frame, input.FrameEvents());
}

void InputRecorder::Record(int frame, std::span<const InputEvent> events) {
    // Replay sorts by frame, so an earlier frame written late would replay out of order.
    if (frame < _lastFrame || frame < 0) {
        Log::Error("InputRecorder: frame {} recorded after frame {}", frame, _lastFrame);
        return;
    }
    // Moves on even when events is empty; the same frame may be recorded again.
    _lastFrame = frame;
    for (const InputEvent& event : events) {
        fmt::format_to(std::back_inserter(_text), "frame {} {}\n", frame, FormatInputEvent(event));
    }
}

void InputRecorder::SetClockStart(const std::string& start) {
    const std::string line = fmt::format("clock {}\n", start);
    // The text opens with a comment line, so head is the start of the second line. A clock line
    // already there is replaced, not doubled.
    const std::size_t head = _text.find('\n') + 1;
    if (_text.compare(head, 6, "clock ") == 0) {
        _text.replace(head, _text.find('\n', head) + 1 - head, line);
    } else {
        _text.insert(head, line);
    }
}

bool InputRecorder::Save(const std::string& path) const {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << _text;
    // Forces buffered text out, so that a failed write shows in the test below.
    file.flush();
    if (!file) {
        Log::Error("InputRecorder: cannot write '{}'", path);
        return false;
    }
    return true;
}

}  // namespace islands
