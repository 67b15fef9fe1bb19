#pragma once

#include <cstdint>

namespace islands {

/// The engine's clocks for the current frame. Game time is scaled by the time scale (0 stops
/// everything that counts it); unscaled time follows the frames as they come.
class Time {
public:
    /// Seconds of game time this frame; inside a physics step, the fixed step.
    float DeltaTime() const { return _current; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    float FixedDeltaTime() const { return _fixedDeltaTime; }
    float TimeScale() const { return _timeScale; }
    /// Game seconds since the engine started, at the start of this frame plus this frame.
    double GameTime() const { return _gameTime; }
    double UnscaledTime() const { return _unscaledTime; }
    /// 0 during the first frame.
    std::int64_t FrameIndex() const { return _frameIndex; }
    bool InFixedStep() const { return _inFixedStep; }

private:
    friend class Engine;
    // What DeltaTime answers, kept by the engine as steps begin and end: every timer of every
    // component reads it, so it is one load rather than a test and two.
    float _current = 0.0f;
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    float _fixedDeltaTime = 1.0f / 60.0f;
    float _timeScale = 1.0f;
    double _gameTime = 0.0;
    double _unscaledTime = 0.0;
    std::int64_t _frameIndex = -1;
    bool _inFixedStep = false;
};

}  // namespace islands
