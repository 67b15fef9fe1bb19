/*
 * Walks the creature from one wandering point to the next, choosing a new one whenever the current
 * one is reached. Sight is checked first, so a creature that sees prey on arrival goes straight to
 * the chase. OnEnd undoes both the movement and the Walk flag.
 */
#include "enemies/WalkingEnemyState.h"

#include "enemies/BasicEnemy.h"
#include "enemies/ChaseEnemyState.h"
#include "enemies/EnemyAnimatorController.h"
#include "enemies/EnemyAttackController.h"
#include "enemies/EnemyLookController.h"
#include "enemies/EnemyMovementController.h"
#include "platform/fps/CharacterHealth.h"

namespace islands {

void WalkingEnemyState::OnStart(EnemyStateController& controller) {
    EnemyState::OnStart(controller);
    Main().Anim()->SetBool("Walk", true);
    Main().Movement()->MoveToNextWanderingPoint();
}

void WalkingEnemyState::Tick() {
    if (Main().Look()->IsAnyPreyVisible()) {
        SwitchState<ChaseEnemyState>();
    } else if (Main().Movement()->IsCurrentMovePointReached()) {
        Main().Movement()->MoveToNextWanderingPoint();
    }
}

void WalkingEnemyState::OnEnd() {
    EnemyState::OnEnd();
    Main().Movement()->Stop();
    Main().Anim()->SetBool("Walk", false);
}

}  // namespace islands
