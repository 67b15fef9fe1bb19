#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace islands {

/// Decodes RIFF/WAVE sound files: 16-bit integer PCM or 32-bit float, mono or stereo (also
/// in the extensible format header). Anything else is refused with a message that says what
/// is wrong, never a guess.
class WavReader {
public:
    struct Result {
        /// Empty on success.
        std::string error;
        int sampleRate = 0;
        int channels = 0;
        /// Interleaved, in -1..1.
        std::vector<float> samples;
    };

    static Result Read(std::span<const std::uint8_t> bytes);
    static Result ReadFile(const std::filesystem::path& file);
};

}  // namespace islands
