/*
 * Counts a delay down each frame, plays one random entry of the list, then draws a new delay.
 */
#include "audio/RandomLoopPlayer.h"

#include "audio/SoundPlayer.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace islands {

void RandomLoopPlayer::Describe(Fields& f) {
    f.Field("_sounds", _sounds);
    f.Field("_baseDelay", _baseDelay);
}

void RandomLoopPlayer::SetTimer() {
    // A base delay of 10 gives a wait between 5 and 20 seconds.
    _timer = _baseDelay * GetEngine().GetRandom().Range(0.5f, 2.0f);
}

void RandomLoopPlayer::OnEnable() {
    SetTimer();
}

void RandomLoopPlayer::Update() {
    _timer -= GetEngine().GetTime().DeltaTime();
    if (_timer > 0.0f) return;
    if (!_sounds.empty()) {
        SoundPlayer* sound =
            _sounds[GetEngine().GetRandom().Range(0, static_cast<int>(_sounds.size()))];
        if (sound) sound->Play();
    }
    // Armed again even when nothing could be played, so an empty list waits too.
    SetTimer();
}

ISLANDS_REGISTER_COMPONENT(RandomLoopPlayer)

}  // namespace islands
