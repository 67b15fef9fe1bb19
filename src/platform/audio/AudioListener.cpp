/*
 * Joins the audio system's listener list while enabled; leaving uses FindService and does nothing
 * if no audio system is found.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace islands {

void AudioListener::OnEnable() {
    GetEngine().Service<AudioSystem>().AddListener(*this);
}

void AudioListener::OnDisable() {
    if (AudioSystem* system = GetEngine().FindService<AudioSystem>()) system->RemoveListener(*this);
}

ISLANDS_REGISTER_COMPONENT(AudioListener)

}  // namespace islands
