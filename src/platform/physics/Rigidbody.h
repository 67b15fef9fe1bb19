#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace islands {

class Collider;

/// Makes the colliders of its object move: simulated (dynamic) or moved by the game
/// (kinematic). Velocities and forces go to the first collider's body.
class Rigidbody final : public Component {
public:
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    float Mass() const { return _mass; }
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool use);

    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& v);
    void AddForce(const glm::vec3& force);
    void AddImpulse(const glm::vec3& impulse);
    /// Pushes away from `centre`, falling off linearly to nothing at `radius`; the upwards
    /// modifier lifts as well.
    void AddExplosionForce(float force, const glm::vec3& centre, float radius,
                           float upwardsModifier = 0.0f);

    void Describe(Fields& f) override;
    void Awake() override;
    void OnDestroy() override;

private:
    Collider* Body() const;
    void RebuildColliders();

    bool _isKinematic = false;
    float _mass = 1.0f;
    bool _useGravity = true;
};

}  // namespace islands
