/*
 * Keeps a hit-point pool that takes damage and healing until it runs out, then ignores both until
 * RestoreHealth refills it.
 */
#include "harvesting/Health.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"

namespace islands {

void Health::Describe(Fields& f) {
    f.Field("_maxHp", _maxHp);
}

void Health::Awake() {
    _hp = _maxHp;
}

void Health::Damage(float amount) {
    if (_isDead) return;
    _hp -= amount;
    if (_hp <= 0.0f) {
        _hp = 0.0f;
        // Set before the event, so a DeathEvent handler that calls Damage or Heal is ignored.
        _isDead = true;
        DeathEvent.Raise();
    }
    // Reports the amount asked for, not the part that counted: 3 points hit for 5 raise (0, -5).
    HealthChangedEvent.Raise(_hp, -amount);
}

void Health::Heal(float amount) {
    if (_isDead) return;
    _hp += amount;
    HealthChangedEvent.Raise(_hp, amount);
}

void Health::RestoreHealth() {
    _isDead = false;
    _hp = _maxHp;
    HealthChangedEvent.Raise(_maxHp, _maxHp);
}

ISLANDS_REGISTER_COMPONENT(Health)

}  // namespace islands
