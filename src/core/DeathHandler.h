#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace islands {

class CharacterHealth;

/// On the player character: a death costs the death penalty and marks the player killed.
class DeathHandler final : public Component {
public:
    CharacterHealth* Char();

    void Start() override;

private:
    void OnAliveChanged(bool alive);
    CharacterHealth* _char = nullptr;
    ScopedSubscription _aliveSubscription;  // until destroyed
};

}  // namespace islands
