#pragma once

#include "platform/core/Component.h"

#include <string_view>

namespace islands {

/// Adds "FPS: n" to the debug text each frame while the player asked for it (F3 shows and
/// hides it, and the choice is stored): the frames of the last full second of real time (0
/// during the first second). It counts while hidden, so it reads true at once when shown.
class FrameCounter final : public Component {
public:
    /// The stored setting that shows the counter.
    static constexpr std::string_view ShownKey = "ShowFrameCounter";

    void Start() override;
    void Update() override;
    int LastFps() const { return _lastFps; }
    bool Shown() const { return _shown; }
    /// Shows or hides the counter and stores the choice.
    void SetShown(bool shown);

private:
    float _timer = 0.0f;
    int _counter = 0;
    int _lastFps = 0;
    bool _shown = false;
};

}  // namespace islands
