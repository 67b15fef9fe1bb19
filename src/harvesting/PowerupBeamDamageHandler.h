#pragma once

#include "platform/core/Component.h"

namespace islands {

class DamageHandler;

/// Marks an object the power-up beam hurts: every frame the beam touches it, it takes a
/// large fixed damage through the object's own damage handler.
class PowerupBeamDamageHandler final : public Component {
public:
    static constexpr float DamagePerFrame = 666.0f;

    void OnHit();
    DamageHandler* GetDamageHandler();

    void Describe(Fields& f) override;

private:
    DamageHandler* _damageHandler = nullptr;
};

}  // namespace islands
