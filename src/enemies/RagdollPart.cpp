/*
 * Finds the limb's body and collider on first use and keeps them; a lookup that found nothing is
 * repeated next time.
 */
#include "enemies/RagdollPart.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace islands {

Rigidbody* RagdollPart::Rig() {
    if (!_rig) _rig = GetComponent<Rigidbody>();
    return _rig;
}

Collider* RagdollPart::Coll() {
    if (!_coll) _coll = GetComponent<Collider>();
    return _coll;
}

ISLANDS_REGISTER_COMPONENT(RagdollPart)

}  // namespace islands
