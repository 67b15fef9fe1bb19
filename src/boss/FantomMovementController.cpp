/*
 * Moves and turns the boss one step per call, so a caller repeats the call each frame until the
 * target is reached or faced. Steps are scaled by the frame time, which keeps the speeds
 * independent of the frame rate. The hover is separate: Start prepares it and EnableFloating
 * switches it.
 */
#include "boss/FantomMovementController.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "scene/FloatingAnim.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace islands {

void FantomMovementController::Describe(Fields& f) {
    f.Field("_moveSpeed", _moveSpeed);
    f.Field("_chaseRotationSpeed", _chaseRotationSpeed);
    f.Field("_attackRotationSpeed", _attackRotationSpeed);
    f.Field("_maxAngleError", _maxAngleError);
    f.Field("_floating", _floating);
}

// The body's hover is authored on its own object; nothing else starts it, and switching it on
// in the chase is meant to show, so it is started here, switched off until then.
void FantomMovementController::Start() {
    if (!_floating) return;
    if (!_floating->IsInit()) _floating->Init(AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}));
    _floating->Disable(true);
}

void FantomMovementController::HandleMoveTo(const glm::vec3& position) {
    Transform& t = GetTransform();
    const glm::vec3 from = t.Position();
    const glm::vec3 to = position - from;
    const float distance = glm::length(to);
    const float step = _moveSpeed * GetEngine().GetTime().DeltaTime();
    // Lands exactly on the point when one step would reach it, so the boss does not overshoot; at
    // 4 units per second a 0.02 second frame moves it 0.08.
    t.SetPosition(distance <= step || distance < 1e-6f ? position : from + to / distance * step);
}

bool FantomMovementController::IsTargetReached(const glm::vec3& target, float distanceError) const {
    return glm::distance(GetTransform().Position(), target) <= distanceError;
}

void FantomMovementController::HandleRotation(const glm::vec3& target, float rotationSpeed) {
    Transform& t = GetTransform();
    glm::vec3 direction = target - t.Position();
    // A target at the boss's own position gives no direction to normalize.
    if (glm::dot(direction, direction) < 1e-10f) return;
    direction = glm::normalize(direction);
    const glm::quat current = t.Rotation();
    const glm::quat wanted = glm::quatLookAtLH(direction, glm::vec3(0, 1, 0));
    // A quaternion and its negative are the same rotation, hence abs; min keeps rounding from
    // handing acos a value above 1, which gives NaN.
    const float angle =
        glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(current, wanted)))));
    if (angle <= _maxAngleError) return;
    const float turn = rotationSpeed * GetEngine().GetTime().DeltaTime();
    // Slerp takes a fraction of the way: a turn of 1.2 degrees out of 30 gives 0.04, and the cap
    // at 1 stops it at the target.
    t.SetRotation(glm::slerp(current, wanted, std::min(1.0f, turn / angle)));
}

void FantomMovementController::EnableFloating(bool enable) {
    if (_floating) _floating->Disable(!enable);
}

ISLANDS_REGISTER_COMPONENT(FantomMovementController)

}  // namespace islands
