#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace islands {

class AttackTrigger;
class BasicEnemy;

/// Times a creature's blows: the attack animation starts at each interval, and the animation
/// itself opens the attack volume at the moment of the blow (EnableAttackTrigger).
class EnemyAttackController final : public Component {
public:
    void Describe(Fields& f) override;
    void Start() override;

    float NearAttackDistance() const { return _nearAttackDistance; }
    float FarAttackDistance() const { return _farAttackDistance; }
    float RecoveryTime() const { return _recoveryTime; }
    BasicEnemy* Main();
    AttackTrigger* Trigger() const { return _trigger; }
    /// What a reach test measures to: a prey up to the strike height above the creature's feet
    /// (on a crate, mid-jump) counts as level with them, one higher as only that much lower.
    glm::vec3 ReachPoint(const glm::vec3& prey) const;

    void HandleAttack();
    void EnableAttackTrigger();
    void ResetAttackTrigger();

private:
    float _damage = 10.0f;
    float _attackDelay = 1.5f;
    float _nearAttackDistance = 1.5f;
    float _farAttackDistance = 2.5f;
    float _triggerDuration = 0.2f;
    AttackTrigger* _trigger = nullptr;
    float _recoveryTime = 0.5f;
    float _strikeHeight = 1.4f;
    BasicEnemy* _main = nullptr;
    float _delayTimer = 0.0f;
};

}  // namespace islands
