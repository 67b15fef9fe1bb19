#pragma once

#include "platform/core/Component.h"

namespace islands {

/// Marks a collider's object as a head: hits on it are critical, and their damage is scaled by
/// the multiplier before it reaches the damage handler above.
class HeadHitbox final : public Component {
public:
    void Describe(Fields& f) override;

    float DamageMultiplier() const { return _damageMultiplier; }

private:
    float _damageMultiplier = 1.0f;
};

}  // namespace islands
