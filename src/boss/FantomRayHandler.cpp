/*
 * Turns hits reported during a frame into damage over time, through a flag that OnHit raises and
 * LateUpdate reads and clears.
 */
#include "boss/FantomRayHandler.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/fps/CharacterHealth.h"

namespace islands {

void FantomRayHandler::Describe(Fields& f) {
    f.Field("_fantomDamagePerSec", _fantomDamagePerSec);
}

CharacterHealth* FantomRayHandler::Health() {
    if (!_health) _health = GetComponent<CharacterHealth>();
    return _health;
}

void FantomRayHandler::LateUpdate() {
    if (!_isHit) {
        _timer = 1.0f;
        return;
    }
    _timer -= GetEngine().GetTime().DeltaTime();
    if (_timer <= 0.0f) {
        _timer = 1.0f;
        if (CharacterHealth* health = Health()) health->AddDamage(_fantomDamagePerSec);
    }
    // Lowered after each frame in the beam, so the hit has to be reported again before the next
    // LateUpdate.
    _isHit = false;
}

ISLANDS_REGISTER_COMPONENT(FantomRayHandler)

}  // namespace islands
