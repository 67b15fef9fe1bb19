/*
 * Turns the bytes of a WAVE file into interleaved float samples. Read() first walks the chunk list
 * and remembers where the format and sample chunks lie, then checks the format fields, and
 * converts samples only once every check has passed. ReadFile() loads a whole file into memory and
 * hands it to Read(). A refusal comes back as a Result holding just a message, so the error has to
 * be tested before the samples are used.
 */
#include "platform/audio/WavReader.h"

#include <fmt/format.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace islands {
namespace {

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;
constexpr std::uint16_t FormatExtensible = 0xFFFE;

// Builds the value byte by byte, low byte first as RIFF stores it, so host byte order and
// alignment do not matter: 0x34 0x12 gives 0x1234.
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

WavReader::Result Fail(std::string message) {
    WavReader::Result r;
    r.error = std::move(message);
    return r;
}

}  // namespace

WavReader::Result WavReader::Read(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return Fail("not a WAVE file (no RIFF/WAVE header)");
    }
    const std::uint8_t* fmtChunk = nullptr;
    std::uint32_t fmtSize = 0;
    const std::uint8_t* data = nullptr;
    std::uint32_t dataSize = 0;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::uint32_t size = U32(chunk + 4);
        const std::size_t body = at + 8;
        // The loop condition keeps body within the file, so this subtraction cannot wrap. The
        // check also bounds the later reads from the chunk.
        if (size > bytes.size() - body) {
            return Fail(fmt::format("chunk '{}' is cut short: {} bytes declared, {} in the file",
                                    std::string(reinterpret_cast<const char*>(chunk), 4), size,
                                    bytes.size() - body));
        }
        // The first chunk of each kind wins; repeats and other chunks are skipped, and the two may
        // come in either order.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && !fmtChunk) {
            fmtChunk = bytes.data() + body;
            fmtSize = size;
        } else if (std::memcmp(chunk, "data", 4) == 0 && !data) {
            data = bytes.data() + body;
            dataSize = size;
        }
        // Chunks are padded to an even length.
        at = body + size + (size & 1u);
    }
    if (!fmtChunk) return Fail("no 'fmt ' chunk");
    if (fmtSize < 16)
        return Fail(fmt::format("'fmt ' chunk too short ({} bytes, need 16)", fmtSize));
    if (!data) return Fail("no 'data' chunk");

    std::uint16_t format = U16(fmtChunk);
    const int channels = U16(fmtChunk + 2);
    const std::uint32_t sampleRate = U32(fmtChunk + 4);
    const int bits = U16(fmtChunk + 14);
    // The 40 bytes asked for are the 24 before the GUID plus its own 16.
    if (format == FormatExtensible) {
        // The real format code is the first two bytes of the sub-format GUID.
        if (fmtSize < 40)
            return Fail(
                fmt::format("extensible 'fmt ' chunk too short ({} bytes, need 40)", fmtSize));
        format = U16(fmtChunk + 24);
    }
    if (channels != 1 && channels != 2)
        return Fail(fmt::format("{} channels; only mono and stereo are supported", channels));
    if (sampleRate == 0 || sampleRate > 384000)
        return Fail(fmt::format("sample rate {} Hz is not usable", sampleRate));
    // Code and bit depth have to match as a pair: 24-bit PCM has code 1 but is still refused.
    const bool pcm16 = format == FormatPcm && bits == 16;
    const bool float32 = format == FormatFloat && bits == 32;
    if (!pcm16 && !float32) {
        const char* kind = format == FormatPcm     ? "integer PCM"
                           : format == FormatFloat ? "float"
                                                   : "format";
        return Fail(
            fmt::format("{}-bit {} (code {}) is not supported; use 16-bit PCM or 32-bit float",
                        bits, kind, format));
    }
    // Only 2 or 4 bytes per sample get this far, so the divisor below is never zero. A 16-bit
    // stereo frame takes 4 bytes, so 10 bytes of data are refused.
    const std::size_t frameBytes = static_cast<std::size_t>(channels) * (bits / 8);
    if (dataSize % frameBytes != 0) {
        return Fail(fmt::format("'data' chunk of {} bytes is not a whole number of {}-byte frames",
                                dataSize, frameBytes));
    }

    Result r;
    r.sampleRate = static_cast<int>(sampleRate);
    r.channels = channels;
    // Counts single samples, not frames: 8 bytes of 16-bit stereo give 4. An empty data chunk
    // gives none and still succeeds.
    const std::size_t count = dataSize / (bits / 8);
    r.samples.resize(count);
    if (pcm16) {
        for (std::size_t i = 0; i < count; ++i) {
            const auto v = static_cast<std::int16_t>(U16(data + 2 * i));
            // -32768 becomes exactly -1, and 32767 ends just under 1.
            r.samples[i] = static_cast<float>(v) / 32768.0f;
        }
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t u = U32(data + 4 * i);
            float f;
            // Copying the bits reads them as a float without breaking the aliasing rules.
            std::memcpy(&f, &u, sizeof f);
            r.samples[i] = f;
        }
    }
    return r;
}

WavReader::Result WavReader::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail("cannot be read");
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    return Read(bytes);
}

}  // namespace islands
