/*
 * Moves a kinematic capsule through the motor, then places the object to match. Move brings the
 * physics world up to date, sweeps its own body and notes the transform version, which tells the
 * next call whether something else moved the object.
 */
#include "platform/physics/CharacterController.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>

namespace islands {

void CharacterController::Describe(Fields& f) {
    DescribeBase(f);
    f.Field("_radius", _radius, Fields::Range::Positive(MaxShapeExtent));
    f.Field("_height", _height, Fields::Range::Positive(MaxShapeExtent));
    f.Field("_slopeLimit", _slopeLimit, Fields::Range{0.0, 90.0});
    f.Field("_stepOffset", _stepOffset, Fields::Range::NonNegative(MaxShapeExtent));
    f.Field("_skinWidth", _skinWidth, Fields::Range::NonNegative(MaxShapeExtent));
}

ShapeDesc CharacterController::Shape(const glm::vec3& scale) const {
    const float radius = _radius * std::max(scale.x, scale.z);
    return ShapeDesc::Capsule(radius, std::max(0.0f, _height * scale.y - 2.0f * radius));
}

CharacterMotor::Result CharacterController::Move(const glm::vec3& velocity, float dt) {
    // Without an enabled body nothing moves, and the last result comes back unchanged, grounded
    // flag included.
    if (!Body().IsValid() || !IsActiveAndEnabled()) return _last;
    PhysicsSystem& physics = PhysicsSystem::Of(GetEngine());
    physics.SyncTransforms();  // it slides against where things are now, itself included
    CharacterMotor motor(CharacterMotor::Settings{_skinWidth, _slopeLimit, _stepOffset});
    Transform& t = GetTransform();
    // Only a body placed or pushed since the last move can be resting without its skin of air.
    const bool settle = t.Version() != _versionAfterMove || !_moved;
    _last =
        motor.MoveAndSlide(physics.World(), Body(), velocity, dt, glm::vec3(0, 1, 0), 4, settle);
    // The motor gives the capsule's centre; the turned, scaled offset is taken off to get the
    // object's origin: centre height 0.9 with offset 0.9 gives 0.
    t.SetPosition(_last.position - t.Rotation() * (Center() * t.LossyScale()));
    // The motor has already posed the body, so a queued sync need not push it again.
    MarkPushed();
    _versionAfterMove = t.Version();
    _moved = true;
    return _last;
}

ISLANDS_REGISTER_COMPONENT(CharacterController)

}  // namespace islands
