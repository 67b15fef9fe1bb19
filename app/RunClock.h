#pragma once

#include <string>

namespace islands {

class Engine;
struct RunOptions;

/// The wall clock of a run: the real one, or one that starts at `clockStart` (empty: now) and
/// follows the frame times, so a replay sees the same hours; either shifted by the offset.
class RunClock {
public:
    /// Sets the engine's clock. False, with the reason in `error`, when the start is not a
    /// local date and time.
    bool Install(Engine& engine, const RunOptions& options, const std::string& clockStart,
                 std::string& error);
    /// Whether the clock follows the frame times (a recording then stores its start).
    bool Simulated() const { return _simulated; }

private:
    bool _simulated = false;
};

}  // namespace islands
