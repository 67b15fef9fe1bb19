/*
 * Describes a sprite and its size, and gives the flat box it covers.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Sprite.h"

namespace islands {

void SpriteRenderer::Describe(Fields& f) {
    Renderer::Describe(f);
    f.Field("_sprite", _sprite);
    f.Field("_size", _size);
}

Bounds SpriteRenderer::LocalBounds() const {
    // Zero depth still counts as non-empty, so the camera can see it.
    return Bounds::FromCenterSize(glm::vec3(0.0f), glm::vec3(_size, 0.0f));
}

ISLANDS_REGISTER_COMPONENT(SpriteRenderer)

}  // namespace islands
