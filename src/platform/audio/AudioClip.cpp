/*
 * Holds decoded sound samples and derives frame count and length from them. At startup it
 * registers a loader for .wav files that decodes the file, then adds a clip named by the file's
 * stem.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/WavReader.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/AssetTypeRegistry.h"

namespace islands {

void AudioClip::SetSamples(int sampleRate, int channels, std::vector<float> samples) {
    _sampleRate = sampleRate;
    // At least one channel, since FrameCount divides by it.
    _channels = channels < 1 ? 1 : channels;
    _samples = std::move(samples);
}

std::size_t AudioClip::FrameCount() const {
    // Whole frames only: 7 stereo samples give 3.
    return _samples.size() / static_cast<std::size_t>(_channels);
}

double AudioClip::Length() const {
    return _sampleRate > 0 ? static_cast<double>(FrameCount()) / _sampleRate : 0.0;
}

namespace {

[[maybe_unused]] const bool registeredWav = AssetTypeRegistry::RegisterFileLoader(
    ".wav", [](const std::filesystem::path& file, AssetDatabase& assets) -> std::string {
        assets.NameType(typeid(AudioClip), "AudioClip");
        WavReader::Result read = WavReader::ReadFile(file);
        if (!read.error.empty()) return read.error;
        const std::string name = file.stem().string();
        // Folders don't count in the name, so two files with one stem clash; the second is
        // refused.
        if (assets.Get<AudioClip>(name)) return "another clip is already named '" + name + "'";
        AudioClip* clip = assets.Add<AudioClip>(name);
        clip->SetSamples(read.sampleRate, read.channels, std::move(read.samples));
        return {};
    });

}  // namespace
}  // namespace islands
