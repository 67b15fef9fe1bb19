/*
 * Bursts a set of rigid bodies outwards from this object's own position. Awake caches their
 * colliders, so EnableColliders reaches nothing before it has run.
 */
#include "enemies/PhysicParts.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace islands {

void PhysicParts::Describe(Fields& f) {
    f.Field("_rigs", _rigs);
    f.Field("_explosionForce", _explosionForce);
    f.Field("_explosionRange", _explosionRange);
    f.Operation("Explode", [this] { Explode(); });
}

void PhysicParts::Awake() {
    // A null or collider-less body leaves a null entry, which EnableColliders skips.
    _colliders.clear();
    for (Rigidbody* rig : _rigs)
        _colliders.push_back(rig ? rig->GetComponent<Collider>() : nullptr);
}

void PhysicParts::EnableColliders(bool enable) {
    for (Collider* c : _colliders)
        if (c) c->SetEnabled(enable);
}

void PhysicParts::EnableRigs(bool enable) {
    for (Rigidbody* rig : _rigs)
        if (rig) rig->SetIsKinematic(!enable);
}

void PhysicParts::Explode() {
    EnableColliders(true);
    // This has to come before the push, because a kinematic body does not respond to forces.
    EnableRigs(true);
    const glm::vec3 centre = GetTransform().Position();
    for (Rigidbody* rig : _rigs)
        if (rig) rig->AddExplosionForce(_explosionForce, centre, _explosionRange);
}

ISLANDS_REGISTER_COMPONENT(PhysicParts)

}  // namespace islands
