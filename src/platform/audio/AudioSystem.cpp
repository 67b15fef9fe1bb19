/*
 * Keeps the registered sources and enabled listeners, and once a frame turns the playing sources
 * into a list of voices for the back end. Sources register in Awake and call Start through Play;
 * Advance then moves their positions, stops or wraps those past their end, and computes gain and
 * heading. The playback state lives in the sources, so Start, Stop and Advance all work on the
 * same fields.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace islands {

AudioSystem::AudioSystem(Engine& engine)
    : _engine(&engine), _backend(std::make_unique<NullAudioBackend>()) {
    engine.AddFrameHook([this](float, float unscaled) { Advance(unscaled); });
}

AudioSystem::~AudioSystem() {
    // Sources can outlive the system; a null _system keeps their later Play and OnDestroy from
    // reaching it.
    for (AudioSource* s : _sources) s->_system = nullptr;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    _backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

NullAudioBackend* AudioSystem::NullBackend() {
    return dynamic_cast<NullAudioBackend*>(_backend.get());
}

void AudioSystem::Add(AudioSource& source) {
    if (source._system) return;
    source._system = this;
    source._systemSlot = _sources.size();
    _sources.push_back(&source);
}

// Removes in constant time by moving the last source into the freed slot and updating its
// _systemSlot: removing A from A, B, C leaves C, B. Order in _sources is therefore not stable.
void AudioSystem::Remove(AudioSource& source) {
    if (source._system != this) return;
    const std::size_t slot = source._systemSlot;
    _sources[slot] = _sources.back();
    _sources[slot]->_systemSlot = slot;
    _sources.pop_back();
    source._system = nullptr;
}

void AudioSystem::AddListener(AudioListener& listener) {
    // Erasing first avoids a duplicate and puts the listener at the back, the place Listener()
    // reads.
    std::erase(_listeners, &listener);
    _listeners.push_back(&listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) {
    std::erase(_listeners, &listener);
}

void AudioSystem::Start(AudioSource& source) {
    source._playing = true;
    source._startedThisFrame = true;
    // The clip is fixed for this play, so a later SetClip doesn't change what is sounding.
    source._playingClip = source._clip;
    source._position = 0.0;
    source._startTime = _engine->GetTime().UnscaledTime();
    // A fresh id on every start lets the back end tell a restart from the same sound going on.
    source._voiceId = _nextVoiceId++;
}

float AudioSystem::EffectiveGain(const AudioSource& source) const {
    float gain = source._volume;
    if (source._outputGroup) gain *= source._outputGroup->Gain();
    const float blend = source._spatialBlend;
    if (blend > 0.0f) {
        float rolloff = 0.0f;
        if (const AudioListener* listener = Listener()) {
            const float distance =
                glm::length(source.GetTransform().Position() - listener->GetTransform().Position());
            rolloff = source.Rolloff(distance);
        }
        // Blends full level with the roll-off: a blend of 0.5 and a roll-off of 0.25 give 0.5 +
        // 0.125 = 0.625. With no listener the roll-off is 0, so a blend of 0.5 still leaves half.
        gain *= (1.0f - blend) + blend * rolloff;
    }
    return gain;
}

void AudioSystem::Advance(float unscaledSeconds) {
    _voices.clear();
    const AudioListener* listener = Listener();
    for (AudioSource* s : _sources) {
        if (!s->_playing) continue;
        // The first frame is submitted at position 0; adding the frame time here would skip the
        // opening of the clip.
        if (s->_startedThisFrame) {
            s->_startedThisFrame = false;
        } else {
            s->_position += static_cast<double>(unscaledSeconds) * std::max(0.0f, s->_pitch);
        }
        const double length = s->_playingClip->Length();
        if (s->_position >= length) {
            // An empty clip stops even when looping, which also keeps fmod from dividing by zero.
            if (!s->_loop || length <= 0.0) {
                s->Stop();
                continue;
            }
            // Keeps the overshoot so loops stay in time: 2.1 seconds into a 2 second clip becomes
            // 0.1.
            s->_position = std::fmod(s->_position, length);
        }
        AudioBackend::Voice v;
        v.id = s->_voiceId;
        v.clip = s->_playingClip;
        v.loop = s->_loop;
        v.gain = EffectiveGain(*s);
        v.pitch = s->_pitch;
        v.startTime = s->_startTime;
        v.position = s->_position;
        v.spatialBlend = s->_spatialBlend;
        if (listener && v.spatialBlend > 0.0f) {
            const Transform& ear = listener->GetTransform();
            const glm::vec3 offset = s->GetTransform().Position() - ear.Position();
            // Dot products with the ear's axes turn the world offset into the listener's own
            // right, up and ahead.
            v.heading = {glm::dot(offset, ear.Right()), glm::dot(offset, ear.Up()),
                         glm::dot(offset, ear.Forward())};
        }
        _voices.push_back(v);
    }
    // Submitted even when empty, since absence from the list is how the back end learns that a
    // voice stopped.
    _backend->Submit(_voices, _engine->GetTime().UnscaledTime());
}

}  // namespace islands
