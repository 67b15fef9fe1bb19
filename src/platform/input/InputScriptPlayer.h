#pragma once

#include <cstddef>
#include <vector>

#include "platform/input/InputScript.h"

namespace islands {

class Input;

/// Feeds an input script into Input, frame by frame.
class InputScriptPlayer {
public:
    /// A time entry counts as due this much before its time, so that a game time summed from
    /// 1/60 s steps (which lands a hair under 1.0 after 60 frames) still meets "time 1".
    static constexpr double TimeTolerance = 1e-6;

    explicit InputScriptPlayer(InputScript script);

    /// Applies every entry now due: frame entries up to `frame`, time entries up to
    /// `gameTime` (the game time at the start of this frame). Entries skipped by a jump in
    /// frame or time are applied now, in the order they were due; entries due together keep
    /// their script order.
    void Apply(int frame, double gameTime, Input& input);

    /// True once every entry has been applied.
    bool Finished() const {
        return _nextAtFrame == _byFrame.size() && _nextAtTime == _byTime.size();
    }
    /// Entries not yet applied.
    std::size_t Remaining() const;

private:
    InputScript _script;
    std::vector<std::size_t> _byFrame;  // Indices into the entries, in the order they fall due.
    std::vector<std::size_t> _byTime;
    std::size_t _nextAtFrame = 0;
    std::size_t _nextAtTime = 0;
};

}  // namespace islands
