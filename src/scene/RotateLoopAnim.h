#pragma once

#include "platform/core/Component.h"
#include "platform/tween/AnimationCurve.h"
#include "scene/PingPong.h"

#include <glm/gtc/quaternion.hpp>

namespace islands {

/// Swings its object about its local z axis forever once initialised (the boss's legs).
class RotateLoopAnim final : public Component {
public:
    /// Starts swinging from the current local rotation to `angleDelta` degrees further on z
    /// over one period, and back over the next.
    void Init(float periodSec, const AnimationCurve& ease, float angleDelta);
    bool IsInit() const { return _isInit; }

    void Update() override;

private:
    AnimationCurve _ease;
    glm::quat _startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat _endRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool _isInit = false;
    PingPong _clock;
};

}  // namespace islands
