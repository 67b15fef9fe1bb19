/*
 * Steers the creature to the player's current position on each tick, whether or not it sees the
 * player, until it is close enough to attack. OnEnd clears the Run flag and stops the movement, so
 * neither carries over into the next state.
 */
#include "enemies/ForceChaseEnemyState.h"

#include "enemies/AttackEnemyState.h"
#include "enemies/BasicEnemy.h"
#include "enemies/EnemyAnimatorController.h"
#include "enemies/EnemyAttackController.h"
#include "enemies/EnemyLookController.h"
#include "enemies/EnemyMovementController.h"
#include "enemies/WalkingEnemyState.h"
#include "platform/fps/CharacterHealth.h"

namespace islands {

void ForceChaseEnemyState::OnStart(EnemyStateController& controller) {
    EnemyState::OnStart(controller);
    Main().Anim()->SetBool("Run", true);
}

void ForceChaseEnemyState::Tick() {
    BasicEnemy& e = Main();
    CharacterHealth* health = e.Health();
    if (!health || !health->IsAlive()) {
        SwitchState<WalkingEnemyState>();
        return;
    }
    e.Movement()->MoveToPrey(e.PlayerPosition(), false);
    // Nearness is measured to the attack's reach point, not to the raw position that the movement
    // was given.
    if (e.Movement()->IsTargetReached(e.Attack()->ReachPoint(e.PlayerPosition()),
                                      e.Attack()->NearAttackDistance()))
        SwitchState<AttackEnemyState>();
}

void ForceChaseEnemyState::OnEnd() {
    EnemyState::OnEnd();
    Main().Anim()->SetBool("Run", false);
    Main().Movement()->Stop();
}

}  // namespace islands
