#pragma once

#include "enemies/EnemyState.h"

namespace islands {

/// Dies bursting above the legs, which stay standing a while. Final: nothing switches a dead
/// creature.
class BodyExplosionEnemyState final : public EnemyState {
public:
    void OnStart(EnemyStateController& controller) override;
};

}  // namespace islands
