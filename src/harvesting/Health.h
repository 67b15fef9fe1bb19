#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace islands {

/// A material source's pool of health with its death event.
class Health final : public Component {
public:
    /// Ignored while dead. Raises DeathEvent (at 0) before HealthChangedEvent(hp, -amount).
    void Damage(float amount);
    /// Ignored while dead; no upper bound.
    void Heal(float amount);
    void RestoreHealth();

    bool IsDead() const { return _isDead; }
    bool IsHealthFull() const { return _maxHp <= _hp; }
    float MaxHp() const { return _maxHp; }
    float Hp() const { return _hp; }

    Event<float, float> HealthChangedEvent;
    Event<> DeathEvent;

    void Describe(Fields& f) override;
    void Awake() override;

private:
    float _maxHp = 10.0f;
    float _hp = 10.0f;
    bool _isDead = false;
};

}  // namespace islands
