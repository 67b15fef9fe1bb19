/*
 * Passes hits from the attack trigger on its own object to the player character's sound
 * controller, from Start onwards.
 */
#include "enemies/AttackSoundHandler.h"

#include "enemies/AttackTrigger.h"
#include "harvesting/CharacterSoundController.h"
#include "harvesting/MyCharacter.h"
#include "platform/core/ComponentRegistry.h"

namespace islands {

AttackTrigger* AttackSoundHandler::Trigger() {
    if (!_trigger) _trigger = GetComponent<AttackTrigger>();
    return _trigger;
}

void AttackSoundHandler::Start() {
    if (AttackTrigger* trigger = Trigger()) {
        // The character is looked up at each hit rather than stored, so a hit without a character
        // or sound controller stays silent. The subscription is tied to this component's life.
        _hit = trigger->HitEvent.SubscribeScoped(LifeToken(), [](CharacterHealth*) {
            if (MyCharacter* character = MyCharacter::Instance())
                if (CharacterSoundController* sound = character->Sound())
                    sound->OnEnemyMakeDamage();
        });
    }
}

ISLANDS_REGISTER_COMPONENT(AttackSoundHandler)

}  // namespace islands
