/*
 * Removes the hit detector first, so it no longer reacts while the death controller, if there is
 * one, carries out the death.
 */
#include "boss/DeathFantomState.h"

#include "boss/Fantom.h"
#include "boss/FantomDeathController.h"
#include "boss/FantomHitDetector.h"
#include "boss/FantomStateController.h"

namespace islands {

void DeathFantomState::OnStart(FantomStateController& controller) {
    FantomState::OnStart(controller);
    controller.DeleteSubState<FantomHitDetector>();
    if (FantomDeathController* death = Main().Death()) death->OnDeath();
}

}  // namespace islands
