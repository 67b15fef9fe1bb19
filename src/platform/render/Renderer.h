#pragma once

#include "platform/core/Component.h"
#include "platform/render/Bounds.h"

#include <glm/glm.hpp>

namespace islands {

/// What makes an object show: the desktop window draws enabled renderers of active objects;
/// a disabled renderer is hidden. Kept as state: the colour, and the bounds the camera test
/// uses.
class Renderer : public Component {
public:
    void Describe(Fields& f) override;

    const glm::vec4& Color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }

    /// The renderer's extent in its object's own space (empty when it draws nothing).
    virtual Bounds LocalBounds() const = 0;
    /// The world box around it, from its object's transform.
    virtual Bounds WorldBounds() const;
    /// Shown (enabled on an active object) and inside the main camera's view; false without
    /// a main camera.
    bool IsVisible() const;

protected:
    glm::vec4 _color{1.0f};
};

}  // namespace islands
