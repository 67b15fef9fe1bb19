#pragma once

#include "boss/FantomState.h"

namespace islands {

/// Tracking: the boss hovers, rolls its eye and turns after the player for a while.
class ChaseFantomState final : public FantomState {
public:
    void OnStart(FantomStateController& controller) override;
    void OnEnd() override;
    void Tick() override;

private:
    float _timer = 0.0f;
};

}  // namespace islands
