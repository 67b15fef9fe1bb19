#pragma once

#include "enemies/EnemyState.h"

namespace islands {

/// Runs at the player while it sees it; close enough, it attacks.
class ChaseEnemyState final : public EnemyState {
public:
    void OnStart(EnemyStateController& controller) override;
    void Tick() override;
    void OnEnd() override;
};

}  // namespace islands
