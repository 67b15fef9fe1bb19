#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace islands {

class CharacterHealth;

/// On the player character: a death marks the player killed, then raises DeathEvent, which
/// the ledger answers with the death penalty.
class DeathHandler final : public Component {
public:
    /// The player died (after the controller has marked the player killed).
    static Event<>& DeathEvent();

    CharacterHealth* Char();

    void Start() override;

private:
    void OnAliveChanged(bool alive);
    CharacterHealth* _char = nullptr;
    ScopedSubscription _aliveSubscription;  // until destroyed
};

}  // namespace islands
