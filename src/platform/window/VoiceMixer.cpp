/*
 * Keeps a table of playing voices by id and sums them into an output buffer. SetVoices rebuilds
 * the table from the newest list, and Mix advances each voice's read position in it. One mutex
 * guards the table, so a list is never swapped halfway through a mix.
 */
#include "platform/window/VoiceMixer.h"

#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace islands {

void VoiceMixer::SetVoices(std::span<const AudioBackend::Voice> voices) {
    std::lock_guard lock(_mutex);
    std::unordered_map<std::uint64_t, Playing> next;
    next.reserve(voices.size());
    for (const AudioBackend::Voice& v : voices) {
        // A clip without frames would leave Mix nothing to read or wrap around.
        if (!v.clip || v.clip->FrameCount() == 0) continue;
        auto it = _playing.find(v.id);
        // A known id keeps its position and flags while its gain, pitch and other settings are
        // replaced.
        Playing p = it != _playing.end() ? it->second : Playing{};
        p.voice = v;
        next.emplace(v.id, p);
    }
    _playing = std::move(next);
}

std::size_t VoiceMixer::ActiveCount() {
    std::lock_guard lock(_mutex);
    return static_cast<std::size_t>(std::count_if(
        _playing.begin(), _playing.end(), [](const auto& kv) { return !kv.second.finished; }));
}

void VoiceMixer::Mix(float* out, std::size_t frames) {
    std::fill(out, out + frames * 2, 0.0f);
    std::lock_guard lock(_mutex);
    for (auto& [id, p] : _playing) {
        // A finished voice stays in the table while it is still submitted, so it doesn't start
        // over.
        if (p.finished) continue;
        const AudioClip& clip = *p.voice.clip;
        const std::vector<float>& samples = clip.Samples();
        const int channels = clip.Channels();
        const auto count = static_cast<double>(clip.FrameCount());
        if (!p.started) {
            p.frame = std::max(0.0, p.voice.position) * clip.SampleRate();
            p.started = true;
        }
        // A 24000 Hz clip at pitch 1 moves 0.5 clip frames per output frame; a negative pitch
        // counts as 0 and holds its place.
        const double step =
            static_cast<double>(std::max(0.0f, p.voice.pitch)) * clip.SampleRate() / OutputRate;
        const float gain = p.voice.gain;
        for (std::size_t i = 0; i < frames; ++i) {
            if (p.frame >= count) {
                if (!p.voice.loop) {
                    p.finished = true;
                    break;
                }
                // The remainder keeps the fraction past the end, so a loop doesn't drift.
                p.frame = std::fmod(p.frame, count);
            }
            const auto i0 = static_cast<std::size_t>(p.frame);
            // The last frame blends into the first when looping, otherwise into itself.
            const std::size_t i1 = i0 + 1 < clip.FrameCount() ? i0 + 1 : (p.voice.loop ? 0 : i0);
            const float t = static_cast<float>(p.frame - static_cast<double>(i0));
            for (int c = 0; c < 2; ++c) {
                // A mono clip feeds both sides.
                const int src = std::min(c, channels - 1);
                const float a = samples[i0 * channels + src], b = samples[i1 * channels + src];
                out[i * 2 + c] += (a + (b - a) * t) * gain;
            }
            p.frame += step;
        }
    }
    for (std::size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace islands
