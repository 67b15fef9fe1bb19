#pragma once

#include <cstdint>

namespace islands {

class Engine;
struct RunOptions;

/// When a run ends: after its frames or its game seconds, once the epilogue has been told, or
/// once a level has risen. The autopilot plays the whole game unless told otherwise; an hour
/// of game time bounds a run that cannot get there.
class StopRule {
public:
    /// `defaultFrames`: the driver's frame count when no limit is given (-1: none).
    StopRule(const RunOptions& options, std::int64_t defaultFrames);

    /// Whether the run stops after `frames` frames, the epilogue's last words up or not.
    bool Done(const Engine& engine, std::int64_t frames, bool epilogueTold) const;

private:
    int _untilLevel = -1;
    bool _untilEpilogue = false;
    double _gameSeconds = -1.0;  // negative: no bound by game time
    std::int64_t _frameLimit = -1;
};

}  // namespace islands
