/*
 * Kills a player who has dropped off the island, whether noticed by the trigger volume or by the
 * depth check in Update. Both lead to FallOut, which marks the character, starts the falling sound
 * and launches the Kill routine; that routine waits, clears the mark and deals the damage.
 */
#include "harvesting/FallOutTrigger.h"

#include "harvesting/CharacterSoundController.h"
#include "harvesting/MyCharacter.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/fps/FpsCharacter.h"
#include "services/AnalyticManager.h"

#include <limits>

namespace islands {

void FallOutTrigger::Describe(Fields& f) {
    f.Field("_killDepth", _killDepth);
}

void FallOutTrigger::OnTriggerEnter(Object& other) {
    if (other.CompareTag("Player")) FallOut();
}

void FallOutTrigger::Update() {
    FpsCharacter* player = FpsCharacter::LocalPlayer();
    if (player && player->IsAlive() && player->GetTransform().Position().y < _killDepth) FallOut();
}

void FallOutTrigger::FallOut() {
    MyCharacter* character = MyCharacter::Instance();
    // The flag keeps one fall from starting several Kill routines, since Update calls this each
    // frame while the player is below the depth.
    if (!character || character->IsFallOut()) return;
    character->SetIsFallOut(true);
    if (CharacterSoundController* sound = character->Sound()) sound->OnFallOut();
    StartRoutine(Kill(DeathDelaySec));
}

Routine FallOutTrigger::Kill(float delay) {
    co_await Wait::Seconds(delay);
    // Looked up again after the wait, because the character may be gone by then.
    MyCharacter* character = MyCharacter::Instance();
    if (character) {
        character->SetIsFallOut(false);
        if (CharacterSoundController* sound = character->Sound()) sound->OnFallDeath();
    }
    FpsCharacter* player = FpsCharacter::LocalPlayer();
    if (CharacterHealth* health = player ? player->Health() : nullptr) {
        health->AddDamage(std::numeric_limits<float>::infinity());
    }
    AnalyticManager::SendPlayerDeath("FallOut");
}

ISLANDS_REGISTER_COMPONENT(FallOutTrigger)

}  // namespace islands
