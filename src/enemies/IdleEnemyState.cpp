/*
 * Halts the creature on entry and polls the look controller each tick, switching to the chase as
 * soon as prey is visible. The Idle flag is up only between OnStart and OnEnd, so the next state
 * starts without it.
 */
#include "enemies/IdleEnemyState.h"

#include "enemies/BasicEnemy.h"
#include "enemies/ChaseEnemyState.h"
#include "enemies/EnemyAnimatorController.h"
#include "enemies/EnemyAttackController.h"
#include "enemies/EnemyLookController.h"
#include "enemies/EnemyMovementController.h"
#include "platform/fps/CharacterHealth.h"

namespace islands {

void IdleEnemyState::OnStart(EnemyStateController& controller) {
    EnemyState::OnStart(controller);
    Main().Movement()->Stop();
    Main().Anim()->SetBool("Idle", true);
}

void IdleEnemyState::Tick() {
    if (Main().Look()->IsAnyPreyVisible()) SwitchState<ChaseEnemyState>();
}

void IdleEnemyState::OnEnd() {
    EnemyState::OnEnd();
    Main().Anim()->SetBool("Idle", false);
}

}  // namespace islands
