#pragma once

#include "audio/AudioGroupName.h"
#include "platform/core/SceneService.h"

namespace islands {

class AudioMixer;
class AudioMixerGroup;

// The one place that knows the game's mixer: its groups, the distances every 3D sound
// uses, and the player's stored volumes. Lives for the whole run; a copy that arrives with
// a later scene destroys itself.
class AudioManager final : public SceneService<AudioManager> {
public:
    static constexpr const char* VoiceVolumeKey = "VoiceVolume";
    static constexpr const char* SoundVolumeKey = "SoundVolume";

    void Describe(Fields& fields) override;

    void SetGroupVolume(AudioGroupName groupName, float volume);
    void SetVoiceVolume(float volume);
    void SetSoundVolume(float volume);
    float VoiceVolume() const;
    float SoundVolume() const;

    const AudioMixerGroup* SoundGroup() const { return _soundGroup; }
    const AudioMixerGroup* VoiceGroup() const { return _voiceGroup; }
    float MinSoundDistance() const { return _minDefaultSoundDistance; }
    float MaxSoundDistance() const { return _maxDefaultSoundDistance; }

private:
    void Awake() override;

    const AudioMixer* _audioMixer = nullptr;
    const AudioMixerGroup* _soundGroup = nullptr;
    const AudioMixerGroup* _voiceGroup = nullptr;
    float _minDefaultSoundDistance = 1.0f;
    float _maxDefaultSoundDistance = 500.0f;
};

}  // namespace islands
