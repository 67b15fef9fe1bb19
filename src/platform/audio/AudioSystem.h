#pragma once

#include "platform/audio/AudioBackend.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace islands {

class AudioListener;
class AudioSource;
class Engine;
class NullAudioBackend;

/// The engine-wide audio service (engine.Service<AudioSystem>()): knows every source that
/// woke and the listeners, advances playback once a frame by the unscaled frame time (a
/// frame hook), and hands the back end what plays and how loud. Starts with a
/// NullAudioBackend.
class AudioSystem {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// Null puts a NullAudioBackend back.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& Backend() { return *_backend; }
    /// The back end when it is the null one, else null.
    NullAudioBackend* NullBackend();

    const std::vector<AudioSource*>& Sources() const { return _sources; }
    /// The listener that hears, or null.
    AudioListener* Listener() const { return _listeners.empty() ? nullptr : _listeners.back(); }

    /// What the source would be heard at now: volume × its group's and the group's parents'
    /// gains × the roll-off at the listener's distance, weighted by the spatial blend.
    float EffectiveGain(const AudioSource& source) const;

    /// Moves every playing source on by `unscaledSeconds` × its pitch, stops the ones that
    /// ran out, and submits the rest. The engine calls it every frame; sources that started
    /// during the frame begin at 0.
    void Advance(float unscaledSeconds);

private:
    friend class AudioSource;
    friend class AudioListener;

    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    void Start(AudioSource& source);
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);

    Engine* _engine;
    std::unique_ptr<AudioBackend> _backend;
    std::vector<AudioSource*> _sources;
    std::vector<AudioListener*> _listeners;
    std::vector<AudioBackend::Voice> _voices;
    std::uint64_t _nextVoiceId = 1;
};

}  // namespace islands
