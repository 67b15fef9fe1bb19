#pragma once

#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Collider.h"

namespace islands {

/// An upright capsule that the game moves by velocity: it slides along what it hits, stands on
/// floors and falls off edges; it never pushes nor is pushed.
class CharacterController final : public Collider {
public:
    float Radius() const { return _radius; }
    float Height() const { return _height; }

    /// Moves by velocity × dt and returns what happened; the object's transform follows.
    CharacterMotor::Result Move(const glm::vec3& velocity, float dt);
    bool IsGrounded() const { return _last.grounded; }
    /// The velocity left after the last move's slides.
    const glm::vec3& Velocity() const { return _last.velocity; }
    /// How fast it moves across the ground, whatever it does up or down.
    float GroundSpeed() const { return glm::length(glm::vec2(_last.velocity.x, _last.velocity.z)); }

    void Describe(Fields& f) override;

protected:
    ShapeDesc Shape(const glm::vec3& scale) const override;
    bool AlwaysKinematic() const override { return true; }

private:
    float _radius = 0.4f;
    float _height = 1.8f;
    float _slopeLimit = 50.0f;
    float _stepOffset = 0.3f;
    float _skinWidth = 0.02f;
    CharacterMotor::Result _last;
    std::uint32_t _versionAfterMove = 0;
    bool _moved = false;
};

}  // namespace islands
