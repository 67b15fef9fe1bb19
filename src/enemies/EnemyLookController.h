#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace islands {

class FpsCharacter;

/// A creature's senses: it notices a living player near enough and not too far above or
/// below it. Walls do not hide the player.
class EnemyLookController final : public Component {
public:
    void Describe(Fields& f) override;
    bool IsAnyPreyVisible();
    FpsCharacter* Player();

private:
    float _detectionDistance = 12.0f;
    float _maxHeightDelta = 3.0f;
    Ref<FpsCharacter> _player;
};

}  // namespace islands
