/*
 * Swings an object between two rotations fixed at Init, with a PingPong clock giving the blend for
 * each frame. Until Init has run, Update leaves the object alone.
 */
#include "scene/RotateLoopAnim.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace islands {

void RotateLoopAnim::Init(float periodSec, const AnimationCurve& ease, float angleDelta) {
    _ease = ease;
    _isInit = true;
    _clock.Restart(periodSec);
    Transform& t = GetTransform();
    _startRotation = t.LocalRotation();
    const glm::vec3 end = t.LocalEulerAngles() + glm::vec3(0.0f, 0.0f, angleDelta);
    _endRotation = glm::quat(glm::radians(end));
}

void RotateLoopAnim::Update() {
    if (!_isInit) return;
    const float blend = _clock.Step(GetEngine().GetTime().DeltaTime(), _ease);
    // With a 2 s period, 0.5 s frames and an ease that returns its input, the blend goes 0.25,
    // 0.5, 0.75, 1, then 0.75, 0.5, 0.25, 0.
    GetTransform().SetLocalRotation(glm::slerp(_startRotation, _endRotation, blend));
}

ISLANDS_REGISTER_COMPONENT(RotateLoopAnim)

}  // namespace islands
