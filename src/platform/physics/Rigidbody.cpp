/*
 * Holds an object's motion settings and passes velocities, forces and impulses on to the physics
 * world. Changes to what kind of body the object needs, such as gaining this component or
 * switching to kinematic, rebuild all its colliders. The other calls go through Body() to a single
 * collider, and do nothing or return zero when it has no valid body.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

namespace islands {

void Rigidbody::Describe(Fields& f) {
    f.Field("_isKinematic", _isKinematic);
    f.Field("_mass", _mass);
    f.Field("_useGravity", _useGravity);
}

// Colliders made before this component was added took the object for static.
void Rigidbody::Awake() {
    RebuildColliders();
}

// When the whole object is being destroyed its colliders are going too, so they are rebuilt only
// if this component alone is removed.
void Rigidbody::OnDestroy() {
    if (!GetObject().IsDestroying()) RebuildColliders();
}

// The colliders are gathered into a list before the first Rebuild, so the component lookup is
// finished by then.
void Rigidbody::RebuildColliders() {
    std::vector<Collider*> colliders;
    GetObject().GetComponents<Collider>(colliders);
    for (Collider* c : colliders) c->Rebuild();
}

// Null stands for both no collider and a collider whose body is not valid, so callers need a
// single check.
Collider* Rigidbody::Body() const {
    Collider* c = GetComponent<Collider>();
    return c && c->Body().IsValid() ? c : nullptr;
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (_isKinematic == kinematic) return;
    // Set before the rebuild, so that colliders looking at this component find the new value.
    _isKinematic = kinematic;
    RebuildColliders();
}

void Rigidbody::SetUseGravity(bool use) {
    // The setting is kept even when there is no body to apply it to yet.
    _useGravity = use;
    if (Collider* c = Body())
        PhysicsSystem::Of(GetEngine()).World().SetGravityEnabled(c->Body(), use);
}

glm::vec3 Rigidbody::Velocity() const {
    Collider* c = Body();
    return c ? PhysicsSystem::Of(GetEngine()).World().GetLinearVelocity(c->Body())
             : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    if (Collider* c = Body())
        PhysicsSystem::Of(GetEngine()).World().SetLinearVelocity(c->Body(), v);
}

glm::vec3 Rigidbody::AngularVelocity() const {
    Collider* c = Body();
    return c ? PhysicsSystem::Of(GetEngine()).World().GetAngularVelocity(c->Body())
             : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& v) {
    if (Collider* c = Body())
        PhysicsSystem::Of(GetEngine()).World().SetAngularVelocity(c->Body(), v);
}

void Rigidbody::AddForce(const glm::vec3& force) {
    if (Collider* c = Body()) PhysicsSystem::Of(GetEngine()).World().AddForce(c->Body(), force);
}

void Rigidbody::AddImpulse(const glm::vec3& impulse) {
    if (Collider* c = Body()) PhysicsSystem::Of(GetEngine()).World().AddImpulse(c->Body(), impulse);
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& centre, float radius,
                                  float upwardsModifier) {
    if (Collider* c = Body()) {
        PhysicsSystem& physics = PhysicsSystem::Of(GetEngine());
        // The push depends on where the body is relative to centre, so transforms are synchronised
        // first. AddForce and AddImpulse take no position and skip this.
        physics.SyncTransforms();
        physics.World().AddExplosionForce(c->Body(), force, centre, radius, upwardsModifier);
    }
}

ISLANDS_REGISTER_COMPONENT(Rigidbody)

}  // namespace islands
