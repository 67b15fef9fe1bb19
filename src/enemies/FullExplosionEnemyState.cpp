/*
 * Drops the hit detector sub-state before asking the death controller for the burst; without a
 * death controller nothing bursts.
 */
#include "enemies/FullExplosionEnemyState.h"

#include "enemies/BasicEnemy.h"
#include "enemies/EnemyDeathController.h"
#include "enemies/EnemyHitDetector.h"

namespace islands {

void FullExplosionEnemyState::OnStart(EnemyStateController& controller) {
    EnemyState::OnStart(controller);
    controller.DeleteSubState<EnemyHitDetector>();
    if (EnemyDeathController* death = Main().Death()) death->FullExplosionDeath();
}

}  // namespace islands
