/*
 * Plays a creature's hit and death sounds and ends its idle noise at death; a sound that is not
 * assigned is skipped.
 */
#include "enemies/EnemySoundController.h"

#include "audio/RandomLoopPlayer.h"
#include "audio/SoundPlayer.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace islands {

void EnemySoundController::Describe(Fields& f) {
    f.Field("_headshotSound", _headshotSound);
    f.Field("_deathSound", _deathSound);
    f.Field("_getHitSounds", _getHitSounds);
    f.Field("_ambienceSound", _ambienceSound);
}

void EnemySoundController::OnGetHit(bool headshot) {
    if (headshot) {
        if (_headshotSound) _headshotSound->Play();
        // A headshot never falls back to the ordinary hit sounds, even when it has no sound of its
        // own.
        return;
    }
    // An empty list stays silent rather than failing.
    if (_getHitSounds.empty()) return;
    // The upper bound is left out, so three sounds give an index of 0, 1 or 2.
    const int pick = GetEngine().GetRandom().Range(0, static_cast<int>(_getHitSounds.size()));
    if (SoundPlayer* sound = _getHitSounds[static_cast<std::size_t>(pick)]) sound->Play();
}

void EnemySoundController::OnDeath() {
    if (_deathSound) _deathSound->Play();
    if (_ambienceSound) _ambienceSound->GetObject().SetActive(false);
}

ISLANDS_REGISTER_COMPONENT(EnemySoundController)

}  // namespace islands
