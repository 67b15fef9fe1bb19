#pragma once

#include "boss/FantomState.h"

namespace islands {

/// The ray: it sweeps after the player for its duration.
class AttackFantomState final : public FantomState {
public:
    void OnStart(FantomStateController& controller) override;
    void OnEnd() override;
    void Tick() override;

private:
    float _timer = 0.0f;
};

}  // namespace islands
