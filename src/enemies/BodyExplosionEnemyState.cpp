/*
 * Enters the bursting death: removes hit detection, then starts the death controller's part
 * explosion.
 */
#include "enemies/BodyExplosionEnemyState.h"

#include "enemies/BasicEnemy.h"
#include "enemies/EnemyDeathController.h"
#include "enemies/EnemyHitDetector.h"

namespace islands {

void BodyExplosionEnemyState::OnStart(EnemyStateController& controller) {
    EnemyState::OnStart(controller);
    // Removed before the death begins, so the detector is no longer a sub-state while it plays.
    controller.DeleteSubState<EnemyHitDetector>();
    if (EnemyDeathController* death = Main().Death()) death->PartExplosionDeath();
}

}  // namespace islands
