/*
 * Declares the component that holds the character's sound players and the handlers that trigger
 * them. Four players are public, and FirstAidKitController plays one of them directly; the private
 * ones are reached through the handlers.
 */
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <vector>

namespace islands {

class CharacterHealth;
class SoundPlayer;

/// The player's sounds, played on request or when the player is hurt.
class CharacterSoundController final : public Component {
public:
    SoundPlayer* GetPowerupBeamSound = nullptr;
    SoundPlayer* AidUseSound = nullptr;
    SoundPlayer* BuySound = nullptr;
    SoundPlayer* LootItemSound = nullptr;

    void OnEnoughResourcesForReceiver();
    void OnFallOut();
    void OnFallDeath();
    void OnEnemyMakeDamage();
    void OnPlayerGetHit();
    CharacterHealth* Health();

    void Describe(Fields& f) override;
    void Start() override;

private:
    void PlayRandom(const std::vector<SoundPlayer*>& sounds);

    SoundPlayer* _enoughResSound = nullptr;
    SoundPlayer* _fallOutSound = nullptr;
    std::vector<SoundPlayer*> _enemyMakeDamageSounds;
    std::vector<SoundPlayer*> _playerGetHitSounds;
    // Looked up by Health() on first use and kept; a failed lookup is tried again on the next
    // call.
    CharacterHealth* _health = nullptr;
    ScopedSubscription _healthSubscription;
};

}  // namespace islands
