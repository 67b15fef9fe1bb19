#pragma once

#include "platform/core/Component.h"
#include "platform/physics/Physics.h"

#include <array>

namespace islands {

class Fantom;
class Object;

/// The boss's ray: each frame of the attack a ray finds where the beam ends, then a sphere
/// swept back along it strikes every ray target in its path, into a buffer made once.
class FantomAttackController final : public Component {
public:
    static constexpr std::size_t CastBufferSize = 20;

    float AttackDelay() const { return _attackDelay; }
    float AttackDuration() const { return _attackDuration; }
    Fantom* Main();

    void StartAttack();
    void HandleAttack();
    void EndAttack();
    /// How many targets the last sweep struck.
    int LastHits() const { return _lastHits; }

    void Describe(Fields& f) override;

private:
    float _attackDelay = 3.0f;
    float _attackDuration = 2.5f;
    Object* _rayOrigin = nullptr;
    Object* _attackParticleView = nullptr;
    float _rayRadius = 0.6f;
    float _rayDistance = 40.0f;
    Fantom* _main = nullptr;
    std::array<RaycastHit, CastBufferSize> _castBuffer{};
    int _lastHits = 0;
};

}  // namespace islands
