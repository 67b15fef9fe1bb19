#pragma once

#include "platform/render/Renderer.h"

#include <vector>

namespace islands {

/// Draws a line through its points, `_width` wide: in world space (the default, a beam from
/// a muzzle to a hit point) or in its object's local space.
class LineRenderer final : public Renderer {
public:
    void Describe(Fields& f) override;

    const std::vector<glm::vec3>& Positions() const { return _points; }
    std::size_t PositionCount() const { return _points.size(); }
    void SetPositions(std::vector<glm::vec3> points) { _points = std::move(points); }
    /// Logs and does nothing for an index past the end.
    void SetPosition(std::size_t index, const glm::vec3& point);
    void ClearPositions() { _points.clear(); }
    bool UseWorldSpace() const { return _useWorldSpace; }
    void SetUseWorldSpace(bool world) { _useWorldSpace = world; }
    float Width() const { return _width; }
    void SetWidth(float width) { _width = width; }

    /// Empty without points.
    Bounds LocalBounds() const override;
    Bounds WorldBounds() const override;

private:
    std::vector<glm::vec3> _points;
    bool _useWorldSpace = true;
    float _width = 0.1f;
};

}  // namespace islands
