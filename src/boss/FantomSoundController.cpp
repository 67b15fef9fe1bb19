/*
 * Exposes the boss's sounds to content and plays or stops the one it is given; a null sound is
 * ignored, so callers can pass a field without checking it.
 */
#include "boss/FantomSoundController.h"

#include "audio/SoundPlayer.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"

namespace islands {

void FantomSoundController::Describe(Fields& f) {
    f.Field("EyeBlink", EyeBlink);
    f.Field("TakeDamage", TakeDamage);
    f.Field("RayLoop", RayLoop);
    f.Field("Appearance", Appearance);
    f.Field("Death", Death);
    f.Field("Roll", Roll);
}

void FantomSoundController::Play(SoundPlayer* sound) {
    if (sound) sound->Play();
}

void FantomSoundController::Stop(SoundPlayer* sound) {
    if (sound) sound->Stop();
}

ISLANDS_REGISTER_COMPONENT(FantomSoundController)

}  // namespace islands
