/*
 * Supplies what renderers share: the colour field, an enable operation, and visibility worked out
 * from each subclass's local box.
 */
#include "platform/render/Renderer.h"

#include "platform/content/Fields.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace islands {

void Renderer::Describe(Fields& f) {
    f.Field("_color", _color);
    f.OperationBool("SetEnabled", [this](bool on) { SetEnabled(on); });
}

Bounds Renderer::WorldBounds() const {
    return LocalBounds().Transformed(GetTransform().LocalToWorld());
}

bool Renderer::IsVisible() const {
    if (!IsActiveAndEnabled()) return false;
    const Camera* camera = Camera::Main();
    // WorldBounds() is virtual, so a subclass's own world box is used here.
    return camera && camera->Sees(WorldBounds());
}

}  // namespace islands
