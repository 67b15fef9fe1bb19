#pragma once

#include "platform/core/Component.h"

namespace islands {

/// A trigger volume under the island: a player who falls in dies a second later.
class FallOutTrigger final : public Component {
public:
    static constexpr float DeathDelaySec = 1.0f;

    void OnTriggerEnter(Object& other) override;

private:
    Routine Kill(float delay);
};

}  // namespace islands
