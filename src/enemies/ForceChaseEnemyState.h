#pragma once

#include "enemies/EnemyState.h"

namespace islands {

/// Runs at the player without needing to see it (its spawner was hit, or it lost the player while
/// hurt).
class ForceChaseEnemyState final : public EnemyState {
public:
    void OnStart(EnemyStateController& controller) override;
    void Tick() override;
    void OnEnd() override;
};

}  // namespace islands
