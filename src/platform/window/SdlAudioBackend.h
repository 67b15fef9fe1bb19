#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/window/VoiceMixer.h"

#include <cstdint>
#include <memory>

namespace islands {

/// Plays the game's voices on the default SDL audio device: float stereo at 48 kHz, mixed in
/// the device's callback.
class SdlAudioBackend final : public AudioBackend {
public:
    /// Opens the device, or returns null (with one info line) when there is none, so the game
    /// keeps its silent back end.
    static std::unique_ptr<SdlAudioBackend> Open();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void Submit(std::span<const Voice> voices, double time) override;

private:
    SdlAudioBackend() = default;
    static void Callback(void* self, std::uint8_t* stream, int bytes);

    VoiceMixer _mixer;
    std::uint32_t _device = 0;
};

}  // namespace islands
