#pragma once

#include "platform/audio/AudioBackend.h"

#include <cstdint>
#include <mutex>
#include <span>
#include <unordered_map>
#include <vector>

namespace islands {

/// Mixes the voices the game submits into interleaved float stereo at a fixed output rate.
/// The game thread calls SetVoices once a frame; the device thread calls Mix. Each voice
/// keeps its own read position from its first mix on (starting where the game says it is),
/// steps through its clip by pitch × clip rate / output rate with linear interpolation, and
/// drops out once it is missing from a list or, unlooped, reaches the clip's end.
class VoiceMixer {
public:
    static constexpr int OutputRate = 48000;

    void SetVoices(std::span<const AudioBackend::Voice> voices);
    /// Writes `frames` stereo frames (2 × frames floats), each sample kept within -1..1.
    void Mix(float* out, std::size_t frames);
    /// Voices still sounding after the last mix.
    std::size_t ActiveCount();

private:
    struct Playing {
        AudioBackend::Voice voice;
        double frame = 0.0;  // read position in clip frames
        bool started = false;
        bool finished = false;
    };

    std::mutex _mutex;
    std::unordered_map<std::uint64_t, Playing> _playing;
};

}  // namespace islands
