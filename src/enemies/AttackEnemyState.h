#pragma once

#include "enemies/EnemyState.h"

namespace islands {

/// Faces the player and strikes at its interval until the player is out of sight or beyond reach.
class AttackEnemyState final : public EnemyState {
public:
    void OnStart(EnemyStateController& controller) override;
    void Tick() override;
    void OnEnd() override;
};

}  // namespace islands
