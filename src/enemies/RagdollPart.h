#pragma once

#include "platform/core/Component.h"

namespace islands {

class Collider;
class Rigidbody;

/// A limb that goes limp in a ragdoll death.
class RagdollPart final : public Component {
public:
    Rigidbody* Rig();
    Collider* Coll();

private:
    Rigidbody* _rig = nullptr;
    Collider* _coll = nullptr;
};

}  // namespace islands
