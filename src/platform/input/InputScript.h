#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputEvent.h"

namespace islands {

/// A plain-text list of player inputs, each due at a frame number or at a game time, so a
/// run can be reproduced exactly. One entry a line:
///
///     # comments and blank lines are allowed, and a '#' ends any line
///     frame 10 key T down        (also: key NAME up, tap NAME = down and up in one frame)
///     time 2.5 move 0 1          (stick: x = strafe right, y = forward)
///     frame 31 look 5 -2         (pointer motion in pixels)
///     frame 32 pointer 640 360   (pointer position)
///     frame 33 scroll 0 1        (wheel notches)
///     frame 40 click Shop/Close  (widget path, no spaces)
///     clock 2026-12-23T09:31:15  (where the run's wall clock starts; at most once)
///
/// Frame 0 is the first frame. A time entry is due in the first frame whose game time at its
/// start is at least that time. Lines need not be in order.
class InputScript {
public:
    struct Entry {
        bool atTime = false;  ///< Due at `time` (game seconds) rather than at `frame`.
        int frame = 0;
        double time = 0.0;
        InputEvent event;
        int line = 0;  ///< Line in the source text (1-based), 0 for entries added in code.
    };

    /// Reads a script. On a bad line returns nothing and sets `error` to
    /// "<fileName>:<line>: <what is wrong>".
    static std::optional<InputScript> Parse(std::string_view text, std::string_view fileName,
                                            std::string& error);
    /// Reads a script file; errors are as for Parse, or name the file that could not be read.
    static std::optional<InputScript> Load(const std::string& path, std::string& error);

    void AddAtFrame(int frame, InputEvent event);
    void AddAtTime(double time, InputEvent event);

    /// Entries in the order they were read or added (not sorted by when they are due).
    const std::vector<Entry>& Entries() const { return _entries; }
    /// The text of the "clock" line, or empty when there is none.
    const std::string& ClockStart() const { return _clockStart; }

private:
    std::vector<Entry> _entries;
    std::string _clockStart;
};

}  // namespace islands
