#pragma once

#include "platform/core/Component.h"
#include "platform/tween/AnimationCurve.h"

#include <vector>

namespace islands {

class RotateLoopAnim;

/// One of the boss's legs: its segments swing a little less each down the leg, which makes a
/// wave travel along it; legs start at different moments so they move out of step.
class FantomLeg final : public Component {
public:
    void Describe(Fields& f) override;
    void Awake() override;
    void Start() override;

private:
    Routine StartSwinging();

    float _delay = 0.0f;
    float _baseAngle = 20.0f;
    float _childRatio = 0.7f;
    float _periodSec = 1.0f;
    AnimationCurve _ease{{{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}};
    std::vector<RotateLoopAnim*> _childs;
};

}  // namespace islands
