#pragma once

#include "platform/core/Component.h"
#include "platform/tween/AnimationCurve.h"
#include "scene/PingPong.h"

#include <glm/glm.hpp>

namespace islands {

/// Hovers its object up and down forever once initialised (rocks, the boss's body, the menu's
/// islands). Until Init it stays still.
class FloatingAnim final : public Component {
public:
    /// Starts hovering from the current local position: up by `moveDelta` over one period,
    /// down over the next.
    void Init(float periodSec, const AnimationCurve& ease, float moveDelta);
    /// Init with the object's own authored period and rise.
    void Init(const AnimationCurve& ease) { Init(_customPeriod, ease, _customMoveRange); }
    /// Switches the per-frame steps off (true) or on (false).
    void Disable(bool disable) { SetEnabled(!disable); }
    bool IsInit() const { return _isInit; }

    void Describe(Fields& f) override;
    void Start() override;
    void Update() override;

private:
    float _customPeriod = 1.0f;
    float _customMoveRange = 0.5f;
    // Scenery that hovers by itself, with no owner to start it, is initialised on start with
    // its own authored curve.
    bool _initOnStart = false;
    AnimationCurve _customEase{{{0.0f, 0.0f}, {1.0f, 1.0f}}};

    AnimationCurve _ease;
    glm::vec3 _startPositionLocal{0.0f};
    glm::vec3 _endPositionLocal{0.0f};
    bool _isInit = false;
    PingPong _clock;
};

}  // namespace islands
