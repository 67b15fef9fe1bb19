/*
 * Drops the hit detector sub-state before asking the death controller for the limp death, which is
 * skipped without a controller.
 */
#include "enemies/RagdollDeathEnemyState.h"

#include "enemies/BasicEnemy.h"
#include "enemies/EnemyDeathController.h"
#include "enemies/EnemyHitDetector.h"

namespace islands {

void RagdollDeathEnemyState::OnStart(EnemyStateController& controller) {
    EnemyState::OnStart(controller);
    controller.DeleteSubState<EnemyHitDetector>();
    if (EnemyDeathController* death = Main().Death()) death->RagdollDeath();
}

}  // namespace islands
