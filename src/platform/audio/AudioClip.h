#pragma once

#include "platform/content/Asset.h"

#include <cstddef>
#include <string>
#include <vector>

namespace islands {

/// A sound as content: a file under content/audio named by its stem ("Respawn"), decoded
/// once at load into float samples so a back end can mix it without touching the file.
class AudioClip final : public Asset {
public:
    /// Replaces the sound: interleaved samples in -1..1, `channels` per frame (1 or 2).
    void SetSamples(int sampleRate, int channels, std::vector<float> samples);

    int SampleRate() const { return _sampleRate; }
    int Channels() const { return _channels; }
    /// Frames: one sample per channel.
    std::size_t FrameCount() const;
    /// Interleaved, `Channels()` samples per frame.
    const std::vector<float>& Samples() const { return _samples; }
    /// Seconds at pitch 1.
    double Length() const;

private:
    int _sampleRate = 0;
    int _channels = 1;
    std::vector<float> _samples;
};

}  // namespace islands
