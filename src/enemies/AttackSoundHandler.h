#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace islands {

class AttackTrigger;

/// Answers each landed blow of its attack volume with one of the player's creature-hit sounds.
class AttackSoundHandler final : public Component {
public:
    void Start() override;
    AttackTrigger* Trigger();

private:
    AttackTrigger* _trigger = nullptr;
    ScopedSubscription _hit;
};

}  // namespace islands
