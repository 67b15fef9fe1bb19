#pragma once

#include "platform/core/Component.h"

namespace islands {

/// Adds "FPS: n" to the debug text each frame: the frames of the last full second of real
/// time (0 during the first second).
class FrameCounter final : public Component {
public:
    void Update() override;
    int LastFps() const { return _lastFps; }

private:
    float _timer = 0.0f;
    int _counter = 0;
    int _lastFps = 0;
};

}  // namespace islands
