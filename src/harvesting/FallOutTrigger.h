#pragma once

#include "platform/core/Component.h"

namespace islands {

/// A trigger volume under the island: a player who falls in dies a second later. So does a
/// player found below `_killDepth` anywhere, so a fall outside the volume, or a respawn
/// beneath it, still ends.
class FallOutTrigger final : public Component {
public:
    static constexpr float DeathDelaySec = 1.0f;

    void Describe(Fields& f) override;
    void OnTriggerEnter(Object& other) override;
    void Update() override;

private:
    void FallOut();
    Routine Kill(float delay);

    float _killDepth = -50.0f;
};

}  // namespace islands
