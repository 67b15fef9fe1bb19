#pragma once

#include "boss/FantomState.h"

namespace islands {

/// The eye charges, blinking faster, while the boss turns after the player.
class ChargeFantomState final : public FantomState {
public:
    void OnStart(FantomStateController& controller) override;
    void OnEnd() override;
    void Tick() override;
};

}  // namespace islands
