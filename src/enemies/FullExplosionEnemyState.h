#pragma once

#include "enemies/EnemyState.h"

namespace islands {

/// Dies bursting whole. Final: nothing switches a dead creature.
class FullExplosionEnemyState final : public EnemyState {
public:
    void OnStart(EnemyStateController& controller) override;
};

}  // namespace islands
