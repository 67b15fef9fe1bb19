/*
 * Builds WAVE files in memory, and a mixer description as JSON, so that audio tests need no files
 * of their own. The samples are encoded first, because the sizes written into the headers depend
 * on the length of the encoded data.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace islands::test {

// Low byte first, as WAVE files store numbers: 0x0102 is written as 02 01.
inline void PutU16(std::string& s, std::uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}

inline void PutU32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A WAVE file: format 1 (PCM) or 3 (float), `bits` per sample, interleaved samples in -1..1.
inline std::string WavBytes(int format, int bits, int channels, int rate,
                            const std::vector<float>& samples) {
    std::string data;
    for (float v : samples) {
        if (bits == 16) {
            // Scaling by 32767 maps 1 to 32767 and -1 to -32767; the cast drops the fraction, so
            // 0.5 becomes 16383. A sample outside -1..1 would not fit the 16-bit type.
            PutU16(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(v * 32767.0f)));
        } else if (bits == 32) {
            std::uint32_t u;
            std::memcpy(&u, &v, 4);
            PutU32(data, u);
        } else {
            // 8-bit samples are stored unsigned around 128: -1 becomes 1, 0 becomes 128 and 1
            // becomes 255.
            data += static_cast<char>(static_cast<std::int8_t>(v * 127.0f) + 128);
        }
    }
    std::string fmt;
    PutU16(fmt, static_cast<std::uint16_t>(format));
    PutU16(fmt, static_cast<std::uint16_t>(channels));
    PutU32(fmt, static_cast<std::uint32_t>(rate));
    PutU32(fmt, static_cast<std::uint32_t>(rate * channels * bits / 8));
    PutU16(fmt, static_cast<std::uint16_t>(channels * bits / 8));
    PutU16(fmt, static_cast<std::uint16_t>(bits));
    std::string out = "RIFF";
    // The RIFF size counts what follows it: "WAVE", then both chunks with their 8-byte headers.
    // Four 16-bit mono samples give 4 + 8 + 16 + 8 + 8 = 44.
    PutU32(out, static_cast<std::uint32_t>(4 + 8 + fmt.size() + 8 + data.size()));
    out += "WAVEfmt ";
    PutU32(out, static_cast<std::uint32_t>(fmt.size()));
    out += fmt;
    out += "data";
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    out += data;
    return out;
}

// Silence of a given length, 16-bit mono: only its length matters to playback tests.
inline std::string SilentWav(double seconds, int rate = 1000) {
    return WavBytes(1, 16, 1, rate,
                    std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.0f));
}

// The game's mixer layout.
inline const char* MixerJson() {
    return R"({"type": "AudioMixer",
        "groups": [{"name": "Master"}, {"name": "Voice", "parent": "Master"}, {"name": "Sound", "parent": "Master"}],
        "exposed": [{"name": "MasterVolume", "group": "Master"}, {"name": "VoiceVolume", "group": "Voice"},
                    {"name": "SoundVolume", "group": "Sound"}]})";
}

}  // namespace islands::test
