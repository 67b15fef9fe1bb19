#pragma once

#include "platform/core/Component.h"

#include <vector>

namespace islands {

class SoundPlayer;

// Ambience: one of its sounds, picked at random, every half to twice the base delay.
class RandomLoopPlayer final : public Component {
public:
    void Describe(Fields& fields) override;
    // Arms the wait before the next sound.
    void SetTimer();
    float Timer() const { return _timer; }
    void Update() override;

private:
    void OnEnable() override;

    std::vector<SoundPlayer*> _sounds;
    float _baseDelay = 10.0f;
    float _timer = 0.0f;
};

}  // namespace islands
