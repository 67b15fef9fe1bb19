/*
 * Switches the boss's ray on and off and finds what it strikes. StartAttack() and EndAttack()
 * handle the particles and the looping sound, while HandleAttack() does the hitting and is called
 * every tick between them. It first casts a thin ray to find where the beam ends, then sweeps a
 * sphere along that stretch to collect the targets.
 */
#include "boss/FantomAttackController.h"

#include "boss/Fantom.h"
#include "boss/FantomSoundController.h"
#include "core/IFantomRayTarget.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"

namespace islands {

void FantomAttackController::Describe(Fields& f) {
    f.Field("_attackDelay", _attackDelay);
    f.Field("_attackDuration", _attackDuration);
    f.Field("_rayOrigin", _rayOrigin);
    f.Field("_attackParticleView", _attackParticleView);
    f.Field("_rayRadius", _rayRadius);
    f.Field("_rayDistance", _rayDistance);
}

Fantom* FantomAttackController::Main() {
    if (!_main) _main = GetComponent<Fantom>();
    return _main;
}

void FantomAttackController::StartAttack() {
    if (_attackParticleView) _attackParticleView->SetActive(true);
    if (Fantom* main = Main()) {
        if (FantomSoundController* sound = main->Sound()) sound->Play(sound->RayLoop);
    }
}

void FantomAttackController::EndAttack() {
    if (_attackParticleView) _attackParticleView->SetActive(false);
    if (Fantom* main = Main()) {
        if (FantomSoundController* sound = main->Sound()) sound->Stop(sound->RayLoop);
    }
}

void FantomAttackController::HandleAttack() {
    // Without an authored origin the ray leaves from the boss's own transform.
    const Transform& origin = _rayOrigin ? _rayOrigin->GetTransform() : GetTransform();
    const glm::vec3 from = origin.Position();
    const glm::vec3 forward = origin.Forward();
    // Every layer but the one that ignores rays; trigger zones do not stop the beam.
    const int ignored = GetEngine().GetLayers().NameToLayer("Ignore Raycast");
    // A negative index means there is no such layer; shifting by it would be undefined, so the
    // mask then stays whole. An index of 2 would clear the bit with value 4.
    const LayerMask mask = ignored >= 0 ? Layers::All & ~(1u << ignored) : Layers::All;
    RaycastHit hit;
    // These hold when the ray meets nothing, and the sweep covers the full distance. With a wall
    // 12 units away both are cut to 12, so the sweep starts at the wall and not behind it.
    glm::vec3 end = from + forward * _rayDistance;
    float length = _rayDistance;
    if (Physics::Raycast(GetEngine(), from, forward, _rayDistance, hit, mask,
                         QueryTriggers::Ignore)) {
        end = hit.point;
        length = hit.distance;
    }
    // Swept back from where the beam ends, so what stands in the beam is struck, its end
    // point included.
    const std::size_t count = Physics::SphereCastAll(GetEngine(), end, _rayRadius, -forward, length,
                                                     _castBuffer, mask, QueryTriggers::Ignore);
    _lastHits = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Collider* collider = _castBuffer[i].collider;
        if (!collider) continue;
        if (auto* target = collider->GetObject().GetComponent<IFantomRayTarget>()) {
            // Called again on every tick the target stays in the beam, so a target has to expect
            // repeated hits during one attack.
            target->OnHit();
            ++_lastHits;
        }
    }
}

ISLANDS_REGISTER_COMPONENT(FantomAttackController)

}  // namespace islands
