/*
 * Switches all limbs under the root bone between kinematic and physical together. The limbs are
 * gathered once in Awake, so one attached later is not included.
 */
#include "enemies/RagdollController.h"

#include "enemies/RagdollPart.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace islands {

void RagdollController::Describe(Fields& f) {
    f.Field("_rootBone", _rootBone);
}

void RagdollController::Awake() {
    _parts.clear();
    if (_rootBone) _rootBone->GetComponentsInChildren(_parts);
}

void RagdollController::EnableRagdoll(bool enable) {
    for (RagdollPart* part : _parts) {
        if (Rigidbody* rig = part->Rig()) rig->SetIsKinematic(!enable);
        if (Collider* coll = part->Coll()) coll->SetEnabled(enable);
    }
}

// Kinematic limbs ignore the push, so EnableRagdoll(true) has to come first for it to have an
// effect.
void RagdollController::AddForce(const glm::vec3& sourcePoint, float force) {
    for (RagdollPart* part : _parts) {
        if (Rigidbody* rig = part->Rig()) rig->AddExplosionForce(force, sourcePoint, 10.0f);
    }
}

ISLANDS_REGISTER_COMPONENT(RagdollController)

}  // namespace islands
