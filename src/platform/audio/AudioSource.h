#pragma once

#include "platform/audio/AudioRolloffMode.h"
#include "platform/core/Component.h"

#include <cstddef>
#include <cstdint>

namespace islands {

class AudioClip;
class AudioMixerGroup;
class AudioSystem;

/// Plays a clip from its object's position. Playback follows unscaled time, as a sound
/// device would: a paused game (time scale 0) lets sounds that play go on to their end, and
/// a non-looping source stops by itself once Length / pitch unscaled seconds have passed.
/// A source is silent while its object is inactive or it is disabled; disabling stops it.
///
/// Fields: _clip, _loop, _volume (0..1), _pitch, _spatialBlend (0 = 2D, 1 = 3D),
/// _outputGroup ("GameMixer/Sound"), _minDistance, _maxDistance, _rolloffMode, _playOnAwake
/// (plays each time it is enabled). Operations: Play, Stop.
class AudioSource final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Starts the clip from the beginning (restarts it if it plays). Needs a clip and an
    /// active, enabled source; otherwise it does nothing.
    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }
    /// Seconds into the clip that plays; 0 when stopped.
    double Time() const { return _playing ? _position : 0.0; }

    /// A new clip takes effect at the next Play.
    const AudioClip* Clip() const { return _clip; }
    void SetClip(const AudioClip* clip) { _clip = clip; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    float Volume() const { return _volume; }
    /// Clamped to 0..1.
    void SetVolume(float volume);
    float Pitch() const { return _pitch; }
    /// Takes effect at once, also on a sound that plays; below 0 it counts as 0 (held).
    void SetPitch(float pitch) { _pitch = pitch; }
    float SpatialBlend() const { return _spatialBlend; }
    /// Clamped to 0..1.
    void SetSpatialBlend(float blend);
    const AudioMixerGroup* OutputGroup() const { return _outputGroup; }
    void SetOutputGroup(const AudioMixerGroup* group) { _outputGroup = group; }
    float MinDistance() const { return _minDistance; }
    void SetMinDistance(float metres);
    float MaxDistance() const { return _maxDistance; }
    void SetMaxDistance(float metres);
    AudioRolloffMode RolloffMode() const { return _rolloffMode; }
    void SetRolloffMode(AudioRolloffMode mode) { _rolloffMode = mode; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    /// The distance factor alone, 0..1, for a listener `distance` metres away.
    float Rolloff(float distance) const;

private:
    friend class AudioSystem;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    const AudioClip* _clip = nullptr;
    bool _loop = false;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    float _spatialBlend = 0.0f;
    const AudioMixerGroup* _outputGroup = nullptr;
    float _minDistance = 1.0f;
    float _maxDistance = 500.0f;
    AudioRolloffMode _rolloffMode = AudioRolloffMode::Logarithmic;
    bool _playOnAwake = false;

    // Playback, advanced by the AudioSystem.
    AudioSystem* _system = nullptr;
    std::size_t _systemSlot = 0;
    bool _playing = false;
    bool _startedThisFrame = false;
    const AudioClip* _playingClip = nullptr;
    double _position = 0.0;
    double _startTime = 0.0;
    std::uint64_t _voiceId = 0;
};

}  // namespace islands
