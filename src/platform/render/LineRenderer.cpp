/*
 * Stores a line's points and derives its boxes from them, in whichever space the points are kept.
 * Both boxes are computed afresh on each call, so changing points needs no further step.
 */
#include "platform/render/LineRenderer.h"

#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace islands {

void LineRenderer::Describe(Fields& f) {
    Renderer::Describe(f);
    f.Field("_points", _points);
    f.Field("_useWorldSpace", _useWorldSpace);
    f.Field("_width", _width);
}

void LineRenderer::SetPosition(std::size_t index, const glm::vec3& point) {
    if (index >= _points.size()) {
        Log::Error("LineRenderer '{}': no point {} of {}.", GetObject().Path(), index,
                   _points.size());
        return;
    }
    _points[index] = point;
}

Bounds LineRenderer::LocalBounds() const {
    Bounds b;
    if (_useWorldSpace) {
        // World points are brought into the object's space, so this box follows the object's
        // current transform.
        const glm::mat4 toLocal = glm::inverse(GetTransform().LocalToWorld());
        for (const glm::vec3& p : _points) b.Encapsulate(glm::vec3(toLocal * glm::vec4(p, 1.0f)));
    } else {
        for (const glm::vec3& p : _points) b.Encapsulate(p);
    }
    // Adds half the width on each side; a line without points stays empty.
    b.Expand(_width);
    return b;
}

Bounds LineRenderer::WorldBounds() const {
    if (!_useWorldSpace) return Renderer::WorldBounds();
    Bounds b;
    // World points are boxed directly, as a round trip through the local box could loosen it under
    // rotation.
    for (const glm::vec3& p : _points) b.Encapsulate(p);
    b.Expand(_width);
    return b;
}

ISLANDS_REGISTER_COMPONENT(LineRenderer)

}  // namespace islands
