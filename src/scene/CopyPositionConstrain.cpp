/*
 * Copies the target's position onto its own object at every Update.
 */
#include "scene/CopyPositionConstrain.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace islands {

void CopyPositionConstrain::Describe(Fields& f) {
    f.Field("target", target);
}

void CopyPositionConstrain::Update() {
    // With no target the object stays where it is.
    if (Object* t = target.Get()) GetTransform().SetPosition(t->GetTransform().Position());
}

ISLANDS_REGISTER_COMPONENT(CopyPositionConstrain)

}  // namespace islands
