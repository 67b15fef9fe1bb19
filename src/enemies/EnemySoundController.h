#pragma once

#include "platform/core/Component.h"

#include <vector>

namespace islands {

class RandomLoopPlayer;
class SoundPlayer;

/// What a creature sounds like: hit, headshot, death, and its idle noise.
class EnemySoundController final : public Component {
public:
    void Describe(Fields& f) override;
    void OnGetHit(bool headshot);
    void OnDeath();

private:
    SoundPlayer* _headshotSound = nullptr;
    SoundPlayer* _deathSound = nullptr;
    std::vector<SoundPlayer*> _getHitSounds;
    RandomLoopPlayer* _ambienceSound = nullptr;
};

}  // namespace islands
