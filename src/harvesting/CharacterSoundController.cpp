/*
 * Plays the character's sound effects through the SoundPlayer pointers exposed in Describe. Start
 * subscribes to the health component, so the hit sound needs no outside caller, while the falling
 * sound waits for calls such as those FallOutTrigger makes. A null pointer or an empty list simply
 * means silence.
 */
#include "harvesting/CharacterSoundController.h"

#include "audio/SoundPlayer.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/fps/CharacterHealth.h"

namespace islands {

void CharacterSoundController::Describe(Fields& f) {
    f.Field("_enoughResSound", _enoughResSound);
    f.Field("_fallOutSound", _fallOutSound);
    f.Field("_enemyMakeDamageSounds", _enemyMakeDamageSounds);
    f.Field("_playerGetHitSounds", _playerGetHitSounds);
    f.Field("GetPowerupBeamSound", GetPowerupBeamSound);
    f.Field("AidUseSound", AidUseSound);
    f.Field("BuySound", BuySound);
    f.Field("LootItemSound", LootItemSound);
}

CharacterHealth* CharacterSoundController::Health() {
    if (!_health) _health = GetComponent<CharacterHealth>();
    return _health;
}

void CharacterSoundController::Start() {
    if (CharacterHealth* health = Health()) {
        _healthSubscription = health->HealthChangedEvent.SubscribeScoped(
            LifeToken(), [this](float from, float to, bool, Object*) {
                // Only a rise is skipped: 40 to 70 returns, while 70 to 40 goes on to the hit
                // sound.
                if (from < to) return;
                OnPlayerGetHit();
            });
    }
}

void CharacterSoundController::OnEnoughResourcesForReceiver() {
    if (_enoughResSound) _enoughResSound->Play();
}

void CharacterSoundController::OnFallOut() {
    if (_fallOutSound) _fallOutSound->Play();
}

void CharacterSoundController::OnFallDeath() {
    if (_fallOutSound) _fallOutSound->Stop();
}

void CharacterSoundController::OnEnemyMakeDamage() {
    PlayRandom(_enemyMakeDamageSounds);
}

void CharacterSoundController::OnPlayerGetHit() {
    PlayRandom(_playerGetHitSounds);
}

void CharacterSoundController::PlayRandom(const std::vector<SoundPlayer*>& sounds) {
    if (sounds.empty()) return;
    // The upper bound has to be exclusive for the index to stay valid: with three sounds the call
    // is Range(0, 3) and the last usable index is 2.
    SoundPlayer* sound = sounds[static_cast<std::size_t>(
        GetEngine().GetRandom().Range(0, static_cast<int>(sounds.size())))];
    if (sound) sound->Play();
}

ISLANDS_REGISTER_COMPONENT(CharacterSoundController)

}  // namespace islands
