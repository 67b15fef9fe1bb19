#pragma once

#include "enemies/EnemyState.h"
#include "platform/core/Event.h"

namespace islands {

class Object;

/// Beside whatever the creature does: turns its health's notifications into the Damaged state
/// and, at death, into one of three deaths, each as likely.
class EnemyHitDetector final : public EnemyState {
public:
    void OnStart(EnemyStateController& controller) override;
    void OnEnd() override;
    void OnHealthChanged(float from, float to, bool critical, Object* source);
    void Death(bool alive);

private:
    ScopedSubscription _healthChanged;
    ScopedSubscription _aliveChanged;
};

}  // namespace islands
