/*
 * Registers itself on waking and flips the grass root between active and inactive at each
 * "ToggleGrass".
 */
#include "scene/GrassManager.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"

namespace islands {

void GrassManager::Describe(Fields& f) {
    f.Field("_grassRoot", _grassRoot);
    f.Operation("ToggleGrass", [this] { ToggleGrass(); });
}

void GrassManager::Awake() {
    Register();
}

void GrassManager::ToggleGrass() {
    // With no root set, the call does nothing.
    if (Object* root = _grassRoot.Get()) root->SetActive(!root->ActiveSelf());
}

ISLANDS_REGISTER_COMPONENT(GrassManager)

}  // namespace islands
