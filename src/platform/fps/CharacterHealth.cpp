/*
 * Keeps health between 0 and the maximum, with an alive flag that gates both damage and healing.
 * Each change stores its new state before raising events, so a listener can read it through the
 * accessors, and the health event comes before the alive event.
 */
#include "platform/fps/CharacterHealth.h"

#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"

#include <algorithm>
#include <cmath>

namespace islands {

void CharacterHealth::Describe(Fields& f) {
    f.Field("_maxHealth", _maxHealth);
    f.OperationFloat("AddDamage", [this](float amount) { AddDamage(amount); });
    f.OperationFloat("AddHealth", [this](float amount) { AddHealth(amount); });
    f.Operation("Revive", [this] { Revive(); });
}

void CharacterHealth::Awake() {
    // The negated comparison catches NaN as well as 0 and negatives.
    if (!(_maxHealth > 0.0f) || !std::isfinite(_maxHealth)) {
        Log::Error("CharacterHealth on '{}': maximum health must be positive, using 100",
                   GetObject().Path());
        _maxHealth = 100.0f;
    }
    _health = _maxHealth;
}

void CharacterHealth::AddDamage(float amount, bool critical, Object* source) {
    if (std::isnan(amount) || amount < 0.0f) {
        Log::Error("CharacterHealth on '{}': damage must be 0 or more, got {}", GetObject().Path(),
                   amount);
        return;
    }
    if (!_alive) return;
    const float from = _health;
    // Health 30 less damage 50 stops at 0, and an infinite amount gives max(0, -infinity) = 0,
    // which is why it kills outright.
    _health = std::max(0.0f, from - amount);
    const bool died = _health <= 0.0f;
    // From here on the check above turns further damage away, so a death is announced once.
    if (died) _alive = false;
    HealthChangedEvent.Raise(from, _health, critical, source);
    if (died) AliveChangedEvent.Raise(false);
}

void CharacterHealth::AddHealth(float amount) {
    if (std::isnan(amount) || amount < 0.0f) {
        Log::Error("CharacterHealth on '{}': healing must be 0 or more, got {}", GetObject().Path(),
                   amount);
        return;
    }
    if (!_alive) return;
    const float from = _health;
    _health = std::min(_maxHealth, from + amount);
    HealthChangedEvent.Raise(from, _health, false, nullptr);
}

// Also works on a living character, which is filled up and raises only the health event.
void CharacterHealth::Revive() {
    const float from = _health;
    const bool wasDead = !_alive;
    _health = _maxHealth;
    _alive = true;
    HealthChangedEvent.Raise(from, _health, false, nullptr);
    if (wasDead) AliveChangedEvent.Raise(true);
}

ISLANDS_REGISTER_COMPONENT(CharacterHealth)

}  // namespace islands
