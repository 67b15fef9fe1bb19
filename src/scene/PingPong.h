#pragma once

#include "platform/tween/AnimationCurve.h"

#include <algorithm>

namespace islands {

/// The half-cycle clock of the hovering and swinging helpers: one period forwards, one
/// backwards, forever, each half shaped by the curve.
struct PingPong {
    float periodSec = 1.0f;
    float timer = 0.0f;
    bool isBackwards = false;

    void Restart(float period) {
        periodSec = period;
        timer = period;
    }

    /// Advances by dt and gives the blend from the low end (0) to the high end (1), clamped as
    /// the blends that use it would clamp it.
    float Step(float dt, const AnimationCurve& ease) {
        timer -= dt;
        const float f = std::clamp(ease.Evaluate(1.0f - timer / periodSec), 0.0f, 1.0f);
        const float blend = isBackwards ? 1.0f - f : f;
        if (timer <= 0.0f) {
            isBackwards = !isBackwards;
            timer = periodSec;
        }
        return blend;
    }
};

}  // namespace islands
