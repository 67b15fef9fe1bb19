#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/fps/DamageHandler.h"

namespace islands {

class Object;

/// Health of a character (the player, a creature, a boss): current and maximum health and an
/// alive flag. Health stays within [0, maximum]; reaching 0 kills, and only Revive() brings a
/// dead character back. Shots reach it as a DamageHandler, on its object or a child collider's.
class CharacterHealth final : public Component, public DamageHandler {
public:
    void Describe(Fields& f) override;

    float CurrentHealth() const { return _health; }
    float MaxHealth() const { return _maxHealth; }
    bool IsAlive() const { return _alive; }

    /// Takes `amount` off the health (+infinity kills outright). Raises HealthChangedEvent
    /// (also when nothing changed, as with a damage of 0), then AliveChangedEvent(false) when
    /// this damage killed. Does nothing to a dead character; a negative or NaN amount is
    /// logged and skipped.
    void AddDamage(float amount, bool critical = false, Object* source = nullptr) override;
    /// Heals up to the maximum; does nothing to a dead character.
    void AddHealth(float amount);
    /// Full health and alive again (the game mode's respawn). Raises HealthChangedEvent, and
    /// AliveChangedEvent(true) if the character was dead.
    void Revive();

    /// (from, to, critical, damage source); the source may be null.
    Event<float, float, bool, Object*> HealthChangedEvent;
    /// Raised once when the character dies (false) and once when it is revived (true).
    Event<bool> AliveChangedEvent;

private:
    void Awake() override;

    float _maxHealth = 100.0f;
    float _health = 100.0f;
    bool _alive = true;
};

}  // namespace islands
