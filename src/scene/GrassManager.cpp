#include "scene/GrassManager.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"

namespace islands {

GrassManager* GrassManager::s_instance = nullptr;

void GrassManager::Describe(Fields& f) {
    f.Field("_grassRoot", _grassRoot);
    f.Operation("ToggleGrass", [this] { ToggleGrass(); });
}

void GrassManager::Awake() {
    s_instance = this;
}

void GrassManager::OnDestroy() {
    if (s_instance == this) s_instance = nullptr;
}

void GrassManager::ToggleGrass() {
    if (Object* root = _grassRoot.Get()) root->SetActive(!root->ActiveSelf());
}

ISLANDS_REGISTER_COMPONENT(GrassManager)

}  // namespace islands
