#include "scene/DestroyWhenInvisible.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/Renderer.h"

namespace islands {

void DestroyWhenInvisible::Describe(Fields& f) {
    f.Field("_disable", _disable);
    f.Field("_activateOnStart", _activateOnStart);
    f.OperationBool("Activate", [this](bool a) { Activate(a); });
}

void DestroyWhenInvisible::Start() {
    if (_activateOnStart) Activate(true);
    _renderer = GetObject().GetComponentInChildren<Renderer>(true);
    _wasVisible = _renderer && _renderer->IsVisible();
}

// The view is judged after everything moved this frame; what counts is the moment it stops
// being seen, not merely being out of view.
void DestroyWhenInvisible::LateUpdate() {
    if (!_renderer) return;
    const bool visible = _renderer->IsVisible();
    const bool leftView = _wasVisible && !visible;
    _wasVisible = visible;
    if (!leftView || !_isActive) return;
    if (_disable) {
        GetObject().SetActive(false);
    } else {
        GetEngine().Destroy(&GetObject());
    }
}

ISLANDS_REGISTER_COMPONENT(DestroyWhenInvisible)

}  // namespace islands
