/*
 * Moves its object between two local heights, blended each frame by a PingPong clock and an easing
 * curve once Init has run.
 */
#include "scene/FloatingAnim.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace islands {

void FloatingAnim::Describe(Fields& f) {
    f.Field("_customPeriod", _customPeriod);
    f.Field("_customMoveRange", _customMoveRange);
    f.Field("_initOnStart", _initOnStart);
    f.Field("_customEase", _customEase);
    f.OperationBool("Disable", [this](bool disable) { Disable(disable); });
}

void FloatingAnim::Init(float periodSec, const AnimationCurve& ease, float moveDelta) {
    _ease = ease;
    _isInit = true;
    _clock.Restart(periodSec);
    // Taken anew at each Init, so a call in mid-hover makes that height the new start. From 2 with
    // a moveDelta of 0.5 it moves between 2 and 2.5.
    _startPositionLocal = GetTransform().LocalPosition();
    _endPositionLocal = _startPositionLocal + glm::vec3(0.0f, moveDelta, 0.0f);
}

void FloatingAnim::Start() {
    // An owner that called Init earlier keeps its own values.
    if (_initOnStart && !_isInit) Init(_customEase);
}

void FloatingAnim::Update() {
    if (!_isInit) return;
    const float blend = _clock.Step(GetEngine().GetTime().DeltaTime(), _ease);
    GetTransform().SetLocalPosition(glm::mix(_startPositionLocal, _endPositionLocal, blend));
}

ISLANDS_REGISTER_COMPONENT(FloatingAnim)

}  // namespace islands
