#pragma once

#include "platform/audio/AudioBackend.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace islands {

/// Plays the game's voices through OpenAL Soft, which turns each sound to where it comes
/// from around the listener (with HRTF on headphones when the device offers it). The game
/// works out loudness and distance roll-off; OpenAL only places the sound, so its own
/// distance model is off. Clips are copied into OpenAL's buffers the first time they play.
class OpenAlAudioBackend final : public AudioBackend {
public:
    /// What OpenAL holds for one voice, for checks.
    struct SourceState {
        glm::vec3 position{0.0f};
        float gain = 0.0f;
        float pitch = 1.0f;
        bool relative = false;
    };

    /// Opens the default device, or returns null (with one info line) when there is none.
    static std::unique_ptr<OpenAlAudioBackend> Open();
    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    void Submit(std::span<const Voice> voices, double time) override;

    /// The name OpenAL gives the device it opened ("" when it gives none).
    const std::string& DeviceName() const { return _deviceName; }

    /// The voice's source as OpenAL has it, or nothing when it does not play.
    std::optional<SourceState> State(std::uint64_t voiceId) const;

private:
    OpenAlAudioBackend() = default;
    /// The clip's samples in an OpenAL buffer; mono when it must be placed.
    std::uint32_t BufferFor(const AudioClip& clip, bool mono);
    void Place(std::uint32_t source, const Voice& voice);

    std::string _deviceName;
    void* _device = nullptr;
    void* _context = nullptr;
    std::unordered_map<std::uint64_t, std::uint32_t> _sources;  // voice id → source
    std::unordered_map<const AudioClip*, std::uint32_t> _buffers, _monoBuffers;
};

}  // namespace islands
