#include "boss/AppearanceFantomState.h"

#include "audio/SoundPlayer.h"
#include "boss/ChaseFantomState.h"
#include "boss/Fantom.h"
#include "boss/FantomHitDetector.h"
#include "boss/FantomMovementController.h"
#include "boss/FantomSoundController.h"
#include "boss/FantomStateController.h"

namespace islands {

void AppearanceFantomState::OnStart(FantomStateController& controller) {
    FantomState::OnStart(controller);
    if (FantomSoundController* sound = Main().Sound()) sound->Play(sound->Appearance);
}

void AppearanceFantomState::Tick() {
    FantomMovementController* movement = Main().Movement();
    if (!movement) return;
    const glm::vec3 start = Main().StartPosition();
    movement->HandleMoveTo(start);
    if (movement->IsTargetReached(start, 0.05f)) Controller().SwitchState<ChaseFantomState>();
}

// The boss starts reacting to damage only once it has arrived.
void AppearanceFantomState::OnEnd() {
    Controller().AddSubState<FantomHitDetector>();
}

}  // namespace islands
