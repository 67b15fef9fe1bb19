/*
 * Links SDL's audio callback to a voice mixer. Open starts the audio subsystem and a device, after
 * which SDL calls Callback for each block of sound. Submit only replaces the mixer's voice list,
 * so the mixer is the state that both sides share.
 */
#include "platform/window/SdlAudioBackend.h"

#include "platform/base/Log.h"

#include <SDL.h>

namespace islands {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info("Audio: no sound device ({}); playing silently.", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    SDL_AudioSpec want{};
    want.freq = VoiceMixer::OutputRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // At 48000 frames a second, 1024 frames is about 21 ms of sound for each callback.
    want.samples = 1024;
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = backend.get();
    SDL_AudioSpec have{};
    backend->_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (backend->_device == 0) {
        Log::Info("Audio: no sound device ({}); playing silently.", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens a device paused, so no callback runs before this.
    SDL_PauseAudioDevice(backend->_device, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Closing comes first because the callback holds a raw pointer to this object and its mixer.
    if (_device != 0) SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Submit(std::span<const Voice> voices, double) {
    _mixer.SetVoices(voices);
}

void SdlAudioBackend::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    backend->_mixer.Mix(reinterpret_cast<float*>(stream),
                        static_cast<std::size_t>(bytes) / (2 * sizeof(float)));
}

}  // namespace islands
