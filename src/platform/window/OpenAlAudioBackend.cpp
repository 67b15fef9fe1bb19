/*
 * Keeps a set of OpenAL sources in step with the voice list given to each Submit: a new id gets a
 * source, a known id is only placed again, and an id gone from the list loses its source. The
 * listener stays fixed at the origin, so a voice's heading is taken as already relative to it.
 * BufferFor holds converted samples until the backend is destroyed, keyed by clip address, so a
 * clip must keep its address and samples that long. The calls act on the context Open made
 * current.
 */
#include "platform/window/OpenAlAudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/base/Log.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

namespace islands {

namespace {

// The game has x right, y up and z ahead; OpenAL looks down -z.
ALfloat AlZ(float z) {
    // Negation undoes itself, so Place uses this on the way in and State on the way out: 0.7 ahead
    // is stored as -0.7 and read back as 0.7.
    return -z;
}

}  // namespace

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Log::Info("Audio: OpenAL finds no sound device.");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        Log::Info("Audio: OpenAL cannot play on its device.");
        // Nothing owns the device or context yet, so a failure here has to release them by hand,
        // context first.
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    // Which device plays tells a silent game with no speaker from one with a wrong default.
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    Log::Info("Audio: OpenAL plays on '{}'.", name && *name ? name : "an unnamed device");
    // The constructor is private, which rules out std::make_unique. Once the handles are stored
    // below, the destructor releases them.
    std::unique_ptr<OpenAlAudioBackend> backend(new OpenAlAudioBackend());
    backend->_deviceName = name ? name : "";
    backend->_device = device;
    backend->_context = context;
    alDistanceModel(AL_NONE);
    const ALfloat orientation[] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, 1.0f);
    return backend;
}

// Sources go before buffers, because OpenAL refuses to delete a buffer that a source still uses.
// The context is then released as current before it is destroyed, and the device closes last.
OpenAlAudioBackend::~OpenAlAudioBackend() {
    for (auto& [id, source] : _sources) {
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
    for (auto* buffers : {&_buffers, &_monoBuffers})
        for (auto& [clip, buffer] : *buffers) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    if (_context) alcDestroyContext(static_cast<ALCcontext*>(_context));
    if (_device) alcCloseDevice(static_cast<ALCdevice*>(_device));
}

std::uint32_t OpenAlAudioBackend::BufferFor(const AudioClip& clip, bool mono) {
    // OpenAL does not place two-channel buffers in space, so a stereo clip needs a mono copy to be
    // turned. A mono clip stays in the plain cache either way and is not stored twice.
    const bool downmix = mono && clip.Channels() == 2;
    auto& cache = downmix ? _monoBuffers : _buffers;
    if (auto it = cache.find(&clip); it != cache.end()) return it->second;
    const int channels = downmix ? 1 : clip.Channels();
    std::vector<ALshort> pcm;
    pcm.reserve(clip.FrameCount() * static_cast<std::size_t>(channels));
    const std::vector<float>& samples = clip.Samples();
    auto toShort = [](float v) {
        // Clamping first keeps loud samples from wrapping round in 16 bits: 1.5 becomes 32767, not
        // a negative value.
        return static_cast<ALshort>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    };
    if (downmix) {
        for (std::size_t i = 0; i + 1 < samples.size(); i += 2)
            pcm.push_back(toShort((samples[i] + samples[i + 1]) * 0.5f));
    } else {
        for (float v : samples) pcm.push_back(toShort(v));
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(ALshort)), clip.SampleRate());
    if (alGetError() != AL_NO_ERROR) Log::Warning("Audio: OpenAL did not take a clip's sound.");
    // Cached even after an error, so a rejected clip is neither converted nor warned about again
    // on its next use.
    cache.emplace(&clip, buffer);
    return buffer;
}

void OpenAlAudioBackend::Place(std::uint32_t source, const Voice& voice) {
    alSourcef(source, AL_GAIN, std::max(0.0f, voice.gain));
    alSourcef(source, AL_PITCH, std::clamp(voice.pitch, 0.01f, 4.0f));
    // Around the listener at a unit's distance: the roll-off is already in the gain. A part
    // blend sits between straight ahead (all around) and where the sound is.
    glm::vec3 toward(0.0f);
    const float blend = std::clamp(voice.spatialBlend, 0.0f, 1.0f);
    if (blend > 0.0f && glm::dot(voice.heading, voice.heading) > 1e-6f) {
        // With the heading hard right and a blend of 0.5 the mix is (0.5, 0, 0.5), which
        // normalises to 45 degrees right. Straight behind at 0.5 cancels to zero, and the sound
        // then sits at the listener.
        const glm::vec3 mixed = glm::mix(glm::vec3(0, 0, 1), glm::normalize(voice.heading), blend);
        if (glm::dot(mixed, mixed) > 1e-6f) toward = glm::normalize(mixed);
    }
    alSource3f(source, AL_POSITION, toward.x, toward.y, AlZ(toward.z));
}

void OpenAlAudioBackend::Submit(std::span<const Voice> voices, double) {
    std::unordered_set<std::uint64_t> live;
    for (const Voice& voice : voices) {
        // Skipped before its id counts as live, so a voice whose clip is missing or empty also
        // loses a source it already had.
        if (!voice.clip || voice.clip->FrameCount() == 0) continue;
        live.insert(voice.id);
        auto it = _sources.find(voice.id);
        if (it == _sources.end()) {
            ALuint source = 0;
            alGenSources(1, &source);
            // No entry is stored, so the voice tries again at each Submit and, once a source is
            // free, starts from its position at that time.
            if (alGetError() != AL_NO_ERROR) continue;  // out of sources: this one stays silent
            alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
            alSourcei(source, AL_BUFFER,
                      static_cast<ALint>(BufferFor(*voice.clip, voice.spatialBlend > 0.0f)));
            // Clip, looping and start offset are read only here. A later change to them under the
            // same id has no effect, since known voices only go through Place.
            alSourcei(source, AL_LOOPING, voice.loop ? AL_TRUE : AL_FALSE);
            Place(source, voice);
            alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(voice.position));
            alSourcePlay(source);
            _sources.emplace(voice.id, source);
        } else {
            Place(it->second, voice);
        }
    }
    for (auto it = _sources.begin(); it != _sources.end();) {
        if (live.count(it->first)) {
            ++it;
            continue;
        }
        alSourceStop(it->second);
        alDeleteSources(1, &it->second);
        // erase returns the next entry, so the loop must not step forward as well.
        it = _sources.erase(it);
    }
}

std::optional<OpenAlAudioBackend::SourceState> OpenAlAudioBackend::State(
    std::uint64_t voiceId) const {
    // A voice that was refused a source also gives nothing here, though it is still in the game's
    // list.
    const auto it = _sources.find(voiceId);
    if (it == _sources.end()) return std::nullopt;
    SourceState state;
    ALfloat x = 0, y = 0, z = 0;
    alGetSource3f(it->second, AL_POSITION, &x, &y, &z);
    state.position = {x, y, AlZ(z)};
    alGetSourcef(it->second, AL_GAIN, &state.gain);
    alGetSourcef(it->second, AL_PITCH, &state.pitch);
    ALint relative = 0;
    alGetSourcei(it->second, AL_SOURCE_RELATIVE, &relative);
    state.relative = relative == AL_TRUE;
    return state;
}

}  // namespace islands
