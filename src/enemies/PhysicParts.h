#pragma once

#include "platform/core/Component.h"

#include <vector>

namespace islands {

class Collider;
class Rigidbody;

/// Loose pieces that burst apart when something breaks (a prop, a spawner).
class PhysicParts final : public Component {
public:
    void Describe(Fields& f) override;
    void Awake() override;
    void EnableColliders(bool enable);
    /// Kinematic when false, physical when true.
    void EnableRigs(bool enable);
    void Explode();
    const std::vector<Rigidbody*>& Rigs() const { return _rigs; }

private:
    std::vector<Rigidbody*> _rigs;
    float _explosionForce = 10.0f;
    float _explosionRange = 3.0f;
    std::vector<Collider*> _colliders;
};

}  // namespace islands
