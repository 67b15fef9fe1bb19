#pragma once

#include "platform/core/Component.h"

namespace islands {

class CharacterController;
class ParticleEmitter;

/// Dust kicked up under a running character's feet: the ParticleEmitter on the same object
/// trails `_perMetre` puffs for each metre while the character it belongs to is on the
/// ground and moving at `_minSpeed` or more across it, and none while it walks, stands or is
/// in the air. Looks only: it reads the character and changes nothing of it.
class FootDust final : public Component {
public:
    void Describe(Fields& f) override;
    void Awake() override;
    void Update() override;

    /// Whether the feet raise dust this frame.
    bool Raising() const { return _raising; }

private:
    float _minSpeed = 5.5f;
    float _perMetre = 6.0f;
    CharacterController* _controller = nullptr;
    ParticleEmitter* _emitter = nullptr;
    bool _raising = false;
};

}  // namespace islands
