/*
 * Keeps the voice and sound volumes as 0 to 1 values in the settings store and passes them to the
 * audio mixer in decibels. Awake applies the stored values at start, and the two setters store,
 * save and apply a new one. Both paths end in SetGroupVolume, which does the conversion.
 */
#include "audio/AudioManager.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

#include <algorithm>

namespace islands {

namespace {

// The level that volume 0 maps to; volume 1 maps to 0 dB.
constexpr float SilentDecibels = -80.0f;

}  // namespace

void AudioManager::Describe(Fields& f) {
    f.Field("_audioMixer", _audioMixer);
    f.Field("_soundGroup", _soundGroup);
    f.Field("_voiceGroup", _voiceGroup);
    f.Field("_minDefaultSoundDistance", _minDefaultSoundDistance);
    f.Field("_maxDefaultSoundDistance", _maxDefaultSoundDistance);
    // Volume sliders bind to these.
    f.OperationFloat("SetVoiceVolume", [this](float v) { SetVoiceVolume(v); });
    f.OperationFloat("SetSoundVolume", [this](float v) { SetSoundVolume(v); });
}

void AudioManager::Awake() {
    // An instance that fails to register stops here, before it is kept across scenes or touches
    // the mixer.
    if (!RegisterOrLeave()) return;
    GetEngine().DontDestroyOnLoad(GetObject());
    // The master volume stays as the mixer has it: the player never sets it.
    SetGroupVolume(AudioGroupName::Voice, VoiceVolume());
    SetGroupVolume(AudioGroupName::Sound, SoundVolume());
}

// Changes the mixer only and stores nothing. Without a mixer it logs an error and returns.
void AudioManager::SetGroupVolume(AudioGroupName groupName, float volume) {
    const char* parameter = nullptr;
    switch (groupName) {
        case AudioGroupName::Master:
            parameter = "MasterVolume";
            break;
        case AudioGroupName::Voice:
            parameter = "VoiceVolume";
            break;
        case AudioGroupName::Sound:
            parameter = "SoundVolume";
            break;
    }
    // Still null if the value matches none of the enumerators, as a cast integer could.
    if (!parameter) return;
    if (!_audioMixer) {
        Log::Error("AudioManager on '{}' has no audio mixer to set {}.", GetObject().Path(),
                   parameter);
        return;
    }
    const float t = std::clamp(volume, 0.0f, 1.0f);
    // Linear in decibels, not in amplitude: 0.5 gives -80 + 80 * 0.5 = -40 dB.
    _audioMixer->SetFloat(parameter, SilentDecibels + (0.0f - SilentDecibels) * t);
}

float AudioManager::VoiceVolume() const {
    return GetEngine().GetSettings().GetFloatInRange(VoiceVolumeKey, 0.0f, 1.0f, 1.0f);
}

float AudioManager::SoundVolume() const {
    return GetEngine().GetSettings().GetFloatInRange(SoundVolumeKey, 0.0f, 1.0f, 1.0f);
}

// The clamped value is stored, while the raw one is passed on because SetGroupVolume clamps it
// again. An input of 1.4 is stored as 1 and sets 0 dB. Saving comes first, so the choice is stored
// even when no mixer is assigned.
void AudioManager::SetVoiceVolume(float volume) {
    SettingsStore& settings = GetEngine().GetSettings();
    settings.SetFloat(VoiceVolumeKey, std::clamp(volume, 0.0f, 1.0f));
    settings.Save("setting");
    SetGroupVolume(AudioGroupName::Voice, volume);
}

void AudioManager::SetSoundVolume(float volume) {
    SettingsStore& settings = GetEngine().GetSettings();
    settings.SetFloat(SoundVolumeKey, std::clamp(volume, 0.0f, 1.0f));
    settings.Save("setting");
    SetGroupVolume(AudioGroupName::Sound, volume);
}

ISLANDS_REGISTER_COMPONENT(AudioManager)

}  // namespace islands
