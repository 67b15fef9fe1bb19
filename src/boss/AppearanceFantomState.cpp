#include "boss/AppearanceFantomState.h"

#include "audio/SoundPlayer.h"
#include "boss/ChaseFantomState.h"
#include "boss/DeathFantomState.h"
#include "boss/Fantom.h"
#include "boss/FantomHitDetector.h"
#include "boss/FantomMovementController.h"
#include "boss/FantomSoundController.h"
#include "boss/FantomStateController.h"
#include "platform/fps/CharacterHealth.h"

namespace islands {

void AppearanceFantomState::OnStart(FantomStateController& controller) {
    FantomState::OnStart(controller);
    if (FantomSoundController* sound = Main().Sound()) sound->Play(sound->Appearance);
    // The hit detector that takes the boss's death starts only with the fight; a stronger
    // weapon can empty its health before, and a dead boss must not stay and cycle.
    if (CharacterHealth* health = Main().Health()) {
        _aliveChanged =
            health->AliveChangedEvent.SubscribeScoped(Main().LifeToken(), [this](bool alive) {
                if (!alive) Controller().SwitchState<DeathFantomState>();
            });
    }
}

void AppearanceFantomState::Tick() {
    FantomMovementController* movement = Main().Movement();
    if (!movement) return;
    const glm::vec3 start = Main().StartPosition();
    movement->HandleMoveTo(start);
    if (movement->IsTargetReached(start, 0.05f)) Controller().SwitchState<ChaseFantomState>();
}

// The boss starts reacting to damage only once it has arrived, if it is still alive.
void AppearanceFantomState::OnEnd() {
    _aliveChanged.Reset();
    CharacterHealth* health = Main().Health();
    if (!health || health->IsAlive()) Controller().AddSubState<FantomHitDetector>();
}

}  // namespace islands
