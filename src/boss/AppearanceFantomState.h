#pragma once

#include "boss/FantomState.h"

namespace islands {

/// The entrance: the boss flies straight to its end point, then the fight begins.
class AppearanceFantomState final : public FantomState {
public:
    void OnStart(FantomStateController& controller) override;
    void OnEnd() override;
    void Tick() override;
};

}  // namespace islands
