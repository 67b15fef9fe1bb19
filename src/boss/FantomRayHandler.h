#pragma once

#include "core/IFantomRayTarget.h"
#include "platform/core/Component.h"

namespace islands {

class CharacterHealth;

/// Turns standing in the boss's ray into damage on the health beside it: one portion after
/// each full second in the beam; a single frame out of it starts the second again.
class FantomRayHandler final : public Component, public IFantomRayTarget {
public:
    void OnHit() override { _isHit = true; }
    CharacterHealth* Health();

    void Describe(Fields& f) override;
    void LateUpdate() override;

private:
    float _fantomDamagePerSec = 20.0f;
    CharacterHealth* _health = nullptr;
    float _timer = 0.0f;
    bool _isHit = false;
};

}  // namespace islands
