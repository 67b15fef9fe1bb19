#pragma once

#include "enemies/EnemyState.h"

namespace islands {

/// Stands still until it sees the player (no transition enters it; it is there to be chosen).
class IdleEnemyState final : public EnemyState {
public:
    void OnStart(EnemyStateController& controller) override;
    void Tick() override;
    void OnEnd() override;
};

}  // namespace islands
