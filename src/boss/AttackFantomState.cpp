/*
 * Runs the boss's ray for a set time, then returns to the chase. Each tick turns the boss after
 * the target before the attack is handled, so the ray is cast along the new heading. Leaving the
 * state ends the attack and the eye's charged look.
 */
#include "boss/AttackFantomState.h"

#include "boss/ChaseFantomState.h"
#include "boss/Fantom.h"
#include "boss/FantomAttackController.h"
#include "boss/FantomEyeController.h"
#include "boss/FantomMovementController.h"
#include "boss/FantomStateController.h"

namespace islands {

void AttackFantomState::OnStart(FantomStateController& controller) {
    FantomState::OnStart(controller);
    if (FantomEyeController* eye = Main().Eye()) eye->SetEyeCharged();
    FantomAttackController* attack = Main().Attack();
    if (attack) attack->StartAttack();
    // Without an attack controller the time is 0, and the first tick goes back to the chase.
    _timer = attack ? attack->AttackDuration() : 0.0f;
}

void AttackFantomState::Tick() {
    if (FantomMovementController* movement = Main().Movement()) {
        movement->HandleAttackRotation(Main().TargetPosition());
    }
    if (FantomAttackController* attack = Main().Attack()) attack->HandleAttack();
    _timer -= DeltaTime();
    if (_timer <= 0.0f) Controller().SwitchState<ChaseFantomState>();
}

void AttackFantomState::OnEnd() {
    if (FantomEyeController* eye = Main().Eye()) eye->SetEyeBlink(false);
    if (FantomAttackController* attack = Main().Attack()) attack->EndAttack();
}

}  // namespace islands
