#pragma once

#include "platform/core/Component.h"

namespace islands {

class SoundPlayer;

/// The boss's voices.
class FantomSoundController final : public Component {
public:
    SoundPlayer* EyeBlink = nullptr;
    SoundPlayer* TakeDamage = nullptr;
    SoundPlayer* RayLoop = nullptr;
    SoundPlayer* Appearance = nullptr;
    SoundPlayer* Death = nullptr;
    SoundPlayer* Roll = nullptr;

    /// Plays one of them; a sound that is not there is skipped.
    static void Play(SoundPlayer* sound);
    static void Stop(SoundPlayer* sound);

    void Describe(Fields& f) override;
};

}  // namespace islands
