#pragma once

#include "boss/FantomState.h"
#include "platform/core/Event.h"

namespace islands {

class Object;

/// Beside the fight's states once the entrance is over: the health bar follows the boss's
/// health, hits are heard, and the boss dies when its health runs out.
class FantomHitDetector final : public FantomState {
public:
    void OnStart(FantomStateController& controller) override;
    void OnEnd() override;
    void OnHealthChanged(float from, float to, bool critical, Object* source);
    void Death(bool alive);

private:
    void ShowHealth();

    ScopedSubscription _healthChanged;
    ScopedSubscription _aliveChanged;
};

}  // namespace islands
