#pragma once

#include "enemies/EnemyState.h"

namespace islands {

/// Wanders from point to point around where it was made until it sees the player.
class WalkingEnemyState final : public EnemyState {
public:
    void OnStart(EnemyStateController& controller) override;
    void Tick() override;
    void OnEnd() override;
};

}  // namespace islands
