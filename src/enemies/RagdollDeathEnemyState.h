#pragma once

#include "enemies/EnemyState.h"

namespace islands {

/// Dies limp: the limbs fall and are thrown back. Final: nothing switches a dead creature.
class RagdollDeathEnemyState final : public EnemyState {
public:
    void OnStart(EnemyStateController& controller) override;
};

}  // namespace islands
