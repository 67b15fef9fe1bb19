#pragma once

#include "enemies/EnemyState.h"

namespace islands {

/// Recovers from a hit, still walking at the player; then attacks, chases or runs at the
/// player unseen, by where the player is.
class DamagedEnemyState final : public EnemyState {
public:
    void OnStart(EnemyStateController& controller) override;
    void Tick() override;
    void OnEnd() override;
    float Timer() const { return _timer; }

private:
    float _timer = 0.0f;
};

}  // namespace islands
