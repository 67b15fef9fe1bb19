/*
 * Keeps the boss floating and turning after its target until the attack delay has run out, then
 * starts the charge. Floating is on only between OnStart and OnEnd, so the charge begins without
 * it.
 */
#include "boss/ChaseFantomState.h"

#include "boss/ChargeFantomState.h"
#include "boss/Fantom.h"
#include "boss/FantomAttackController.h"
#include "boss/FantomEyeController.h"
#include "boss/FantomMovementController.h"
#include "boss/FantomStateController.h"

namespace islands {

void ChaseFantomState::OnStart(FantomStateController& controller) {
    FantomState::OnStart(controller);
    if (FantomMovementController* movement = Main().Movement()) movement->EnableFloating(true);
    if (FantomEyeController* eye = Main().Eye()) eye->PlayRollAnimation();
    // Read anew on each entry; without an attack controller the charge follows at the first tick.
    _timer = Main().Attack() ? Main().Attack()->AttackDelay() : 0.0f;
}

void ChaseFantomState::Tick() {
    if (FantomMovementController* movement = Main().Movement()) {
        movement->HandleChaseRotation(Main().TargetPosition());
    }
    _timer -= DeltaTime();
    if (_timer <= 0.0f) Controller().SwitchState<ChargeFantomState>();
}

void ChaseFantomState::OnEnd() {
    if (FantomMovementController* movement = Main().Movement()) movement->EnableFloating(false);
}

}  // namespace islands
