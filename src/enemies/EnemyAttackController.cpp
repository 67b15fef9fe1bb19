/*
 * Paces a creature's blows and opens its attack volume. HandleAttack only starts the animation;
 * the volume opens through EnableAttackTrigger, which is also published as a named operation.
 * ResetAttackTrigger calls off both.
 */
#include "enemies/EnemyAttackController.h"

#include "enemies/AttackTrigger.h"
#include "enemies/BasicEnemy.h"
#include "enemies/EnemyAnimatorController.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

#include <algorithm>

namespace islands {

void EnemyAttackController::Describe(Fields& f) {
    f.Field("_damage", _damage);
    f.Field("_attackDelay", _attackDelay);
    f.Field("_nearAttackDistance", _nearAttackDistance);
    f.Field("_farAttackDistance", _farAttackDistance);
    f.Field("_triggerDuration", _triggerDuration);
    f.Field("_trigger", _trigger);
    f.Field("_recoveryTime", _recoveryTime);
    f.Field("_strikeHeight", _strikeHeight, Fields::Range::NonNegative());
    f.Operation("EnableAttackTrigger", [this] { EnableAttackTrigger(); });
}

BasicEnemy* EnemyAttackController::Main() {
    if (!_main) _main = GetComponent<BasicEnemy>();
    return _main;
}

glm::vec3 EnemyAttackController::ReachPoint(const glm::vec3& prey) const {
    const glm::vec3 feet = GetTransform().Position();
    const float above = prey.y - feet.y;
    if (above <= 0.0f) return prey;
    // With a strike height of 1.4, a prey 1.0 above the feet is measured as level, and one 2.0
    // above as 0.6 higher. A prey at or below the feet was returned unchanged.
    return {prey.x, feet.y + std::max(0.0f, above - _strikeHeight), prey.z};
}

void EnemyAttackController::Start() {
    if (_trigger) _trigger->Init(_damage);
    _delayTimer = 0.0f;
}

void EnemyAttackController::HandleAttack() {
    // The delay runs down only while this is called, and from zero, so the first call strikes at
    // once.
    _delayTimer -= GetEngine().GetTime().DeltaTime();
    if (_delayTimer > 0.0f) return;
    _delayTimer = _attackDelay;
    if (BasicEnemy* main = Main())
        if (EnemyAnimatorController* anim = main->Anim()) anim->SetTrigger("Attack");
}

void EnemyAttackController::EnableAttackTrigger() {
    if (_trigger) _trigger->Activate(_triggerDuration);
}

void EnemyAttackController::ResetAttackTrigger() {
    if (BasicEnemy* main = Main())
        if (EnemyAnimatorController* anim = main->Anim()) anim->ResetTrigger("Attack");
    if (_trigger) _trigger->Deactivate();
    // Zero lets the next attack begin without waiting out the rest of the old delay.
    _delayTimer = 0.0f;
}

ISLANDS_REGISTER_COMPONENT(EnemyAttackController)

}  // namespace islands
