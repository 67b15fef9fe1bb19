/*
 * Turns the boss after its target while the eye charges, and moves on to the attack in the tick in
 * which HandleCharge() reports that it is done.
 */
#include "boss/ChargeFantomState.h"

#include "boss/AttackFantomState.h"
#include "boss/Fantom.h"
#include "boss/FantomEyeController.h"
#include "boss/FantomMovementController.h"
#include "boss/FantomStateController.h"

namespace islands {

void ChargeFantomState::OnStart(FantomStateController& controller) {
    FantomState::OnStart(controller);
    if (FantomEyeController* eye = Main().Eye()) eye->StartCharge();
}

void ChargeFantomState::Tick() {
    if (FantomMovementController* movement = Main().Movement()) {
        movement->HandleAttackRotation(Main().TargetPosition());
    }
    FantomEyeController* eye = Main().Eye();
    // A boss without an eye counts as charged, so the cycle cannot stall here.
    if (!eye || eye->HandleCharge()) Controller().SwitchState<AttackFantomState>();
}

void ChargeFantomState::OnEnd() {
    if (FantomEyeController* eye = Main().Eye()) eye->SetEyeCharged();
}

}  // namespace islands
