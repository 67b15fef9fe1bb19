/*
 * Holds a source's settings and playback state, while the AudioSystem does the timing. Awake
 * registers the source, Play checks that it may sound and passes it to the system's Start, and the
 * system's Advance then moves _position and calls Stop at the end of the clip. Awake has to come
 * before the first Play, which refuses to run while _system is null.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSystem.h"
#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

#include <algorithm>

namespace islands {

void AudioSource::Describe(Fields& f) {
    f.Field("_clip", _clip);
    f.Field("_loop", _loop);
    f.Field("_volume", _volume);
    f.Field("_pitch", _pitch);
    f.Field("_spatialBlend", _spatialBlend);
    f.Field("_outputGroup", _outputGroup);
    f.Field("_minDistance", _minDistance);
    f.Field("_maxDistance", _maxDistance);
    f.Field("_rolloffMode", _rolloffMode);
    f.Field("_playOnAwake", _playOnAwake);
    f.Operation("Play", [this] { Play(); });
    f.Operation("Stop", [this] { Stop(); });
}

void AudioSource::Awake() {
    // Describe writes the fields directly, so passing them through their setters brings values
    // from content into range.
    SetVolume(_volume);
    SetSpatialBlend(_spatialBlend);
    SetMinDistance(_minDistance);
    SetMaxDistance(_maxDistance);
    GetEngine().Service<AudioSystem>().Add(*this);
}

void AudioSource::OnEnable() {
    if (_playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
    // The audio system clears _system when it is destroyed first, so the pointer is checked before
    // use.
    if (_system) _system->Remove(*this);
}

void AudioSource::Play() {
    if (!_system || !Enabled() || !GetObject().ActiveInHierarchy() || GetObject().IsDestroying()) {
        Log::Warning("AudioSource on '{}' cannot play while it is inactive.", GetObject().Path());
        return;
    }
    if (!_clip) {
        Log::Warning("AudioSource on '{}' has no clip to play.", GetObject().Path());
        // Playing without a clip also ends a sound that was still running from an earlier clip.
        Stop();
        return;
    }
    _system->Start(*this);
}

void AudioSource::Stop() {
    _playing = false;
    _startedThisFrame = false;
    _playingClip = nullptr;
    _position = 0.0;
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetSpatialBlend(float blend) {
    _spatialBlend = std::clamp(blend, 0.0f, 1.0f);
}

void AudioSource::SetMinDistance(float metres) {
    _minDistance = std::max(0.0f, metres);
}

void AudioSource::SetMaxDistance(float metres) {
    _maxDistance = std::max(0.0f, metres);
}

// Linear with distances 2 and 10 gives (10 - 4) / (10 - 2) = 0.75 at 4 metres. Logarithmic with 1
// and 500 gives 0.25 at 4 metres and stays at 0.002 from 500 on.
float AudioSource::Rolloff(float distance) const {
    if (distance <= _minDistance) return 1.0f;
    if (_rolloffMode == AudioRolloffMode::Linear) {
        // Also covers a maximum at or below the minimum, so the division below never sees a zero
        // or negative range.
        if (distance >= _maxDistance) return 0.0f;
        return (_maxDistance - distance) / (_maxDistance - _minDistance);
    }
    return _minDistance / std::min(distance, std::max(_maxDistance, _minDistance));
}

ISLANDS_REGISTER_COMPONENT(AudioSource)

}  // namespace islands
