/*
 * Keeps a creature striking while its prey is visible and in reach. Each tick checks sight first,
 * then distance, and only then turns and attacks; a failed check hands over to walking or chasing.
 */
#include "enemies/AttackEnemyState.h"

#include "enemies/BasicEnemy.h"
#include "enemies/ChaseEnemyState.h"
#include "enemies/EnemyAnimatorController.h"
#include "enemies/EnemyAttackController.h"
#include "enemies/EnemyLookController.h"
#include "enemies/EnemyMovementController.h"
#include "enemies/WalkingEnemyState.h"
#include "platform/fps/CharacterHealth.h"

namespace islands {

void AttackEnemyState::OnStart(EnemyStateController& controller) {
    EnemyState::OnStart(controller);
    Main().Anim()->SetBool("AttackIdle", true);
}

void AttackEnemyState::Tick() {
    BasicEnemy& e = Main();
    if (!e.Look()->IsAnyPreyVisible()) {
        SwitchState<WalkingEnemyState>();
        // After a switch this state is no longer current, so the tick must not go on to attack.
        return;
    }
    if (!e.Movement()->IsTargetReached(e.Attack()->ReachPoint(e.PlayerPosition()),
                                       e.Attack()->FarAttackDistance())) {
        SwitchState<ChaseEnemyState>();
        return;
    }
    e.Movement()->RotateTo(e.PlayerPosition());
    e.Attack()->HandleAttack();
}

void AttackEnemyState::OnEnd() {
    EnemyState::OnEnd();
    Main().Anim()->SetBool("AttackIdle", false);
    // Clears the attack trigger so that a requested strike does not carry over into the next
    // state.
    Main().Attack()->ResetAttackTrigger();
}

}  // namespace islands
