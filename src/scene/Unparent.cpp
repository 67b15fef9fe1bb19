/*
 * Detaches its object from its parent, either at Start when configured to, or whenever
 * RemoveParent is called or run as a named operation.
 */
#include "scene/Unparent.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"

namespace islands {

void Unparent::Describe(Fields& f) {
    f.Field("_activateOnStart", _activateOnStart);
    f.Operation("RemoveParent", [this] { RemoveParent(); });
}

void Unparent::Start() {
    if (_activateOnStart) RemoveParent();
}

void Unparent::RemoveParent() {
    // The second argument keeps the world placement, so the object does not jump when the parent's
    // transform stops applying.
    GetObject().SetParent(nullptr, true);
}

ISLANDS_REGISTER_COMPONENT(Unparent)

}  // namespace islands
