/*
 * Switches a particle emitter's per-metre rate on and off by reading the character controller
 * above it every frame.
 */
#include "platform/fps/FootDust.h"

#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/ParticleEmitter.h"

namespace islands {

void FootDust::Describe(Fields& f) {
    f.Field("_minSpeed", _minSpeed, Fields::Range::NonNegative());
    f.Field("_perMetre", _perMetre, Fields::Range::NonNegative());
}

void FootDust::Awake() {
    _controller = GetObject().GetComponentInParent<CharacterController>();
    _emitter = GetObject().GetComponent<ParticleEmitter>();
    // Logged once here; Update then returns early, so Raising() stays false.
    if (!_controller || !_emitter)
        Log::Error("FootDust '" + GetObject().Path() +
                   "': needs a ParticleEmitter beside it and a CharacterController above it");
}

void FootDust::Update() {
    if (!_controller || !_emitter) return;
    // The threshold is inclusive: at the default, a ground speed of exactly 5.5 raises dust, while
    // any speed in the air gives a rate of 0.
    _raising = _controller->IsGrounded() && _controller->GroundSpeed() >= _minSpeed;
    _emitter->SetRatePerMetre(_raising ? _perMetre : 0.0f);
}

ISLANDS_REGISTER_COMPONENT(FootDust)

}  // namespace islands
