/*
 * Keeps a hurt creature walking at the player for its recovery time, then hands over to another
 * state. OnStart arms the countdown and tells the animator, Tick runs it down and picks the
 * successor, and OnEnd takes the animator's flags back.
 */
#include "enemies/DamagedEnemyState.h"

#include "enemies/AttackEnemyState.h"
#include "enemies/BasicEnemy.h"
#include "enemies/ChaseEnemyState.h"
#include "enemies/EnemyAnimatorController.h"
#include "enemies/EnemyAttackController.h"
#include "enemies/EnemyLookController.h"
#include "enemies/EnemyMovementController.h"
#include "enemies/ForceChaseEnemyState.h"

namespace islands {

void DamagedEnemyState::OnStart(EnemyStateController& controller) {
    EnemyState::OnStart(controller);
    _timer = Main().Attack()->RecoveryTime();
    Main().Anim()->SetBool("Damaged", true);
    Main().Anim()->SetTrigger("GetHit");
}

void DamagedEnemyState::Tick() {
    BasicEnemy& e = Main();
    e.Movement()->MoveToPrey(e.PlayerPosition(), true);
    _timer -= DeltaTime();
    if (_timer > 0.0f) return;
    // The next state is chosen only once the timer has run out. Reach is measured to ReachPoint
    // rather than to the player, so one standing a little higher can still be attacked.
    const bool visible = e.Look()->IsAnyPreyVisible();
    if (!visible) {
        SwitchState<ForceChaseEnemyState>();
    } else if (e.Movement()->IsTargetReached(e.Attack()->ReachPoint(e.PlayerPosition()),
                                             e.Attack()->NearAttackDistance())) {
        SwitchState<AttackEnemyState>();
    } else {
        SwitchState<ChaseEnemyState>();
    }
}

void DamagedEnemyState::OnEnd() {
    EnemyState::OnEnd();
    Main().Anim()->SetBool("Damaged", false);
    Main().Anim()->ResetTrigger("GetHit");
}

}  // namespace islands
