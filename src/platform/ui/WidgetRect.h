#pragma once

#include <glm/glm.hpp>

namespace islands {

/// An axis-aligned rectangle in a canvas's units: origin at the canvas's lower-left corner,
/// +x right, +y up.
struct WidgetRect {
    glm::vec2 Min{0.0f};
    glm::vec2 Max{0.0f};

    glm::vec2 Size() const { return Max - Min; }
    glm::vec2 Center() const { return (Min + Max) * 0.5f; }
    /// Edges count as inside, so adjacent widgets never leave a gap between them.
    bool Contains(glm::vec2 p) const {
        return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y;
    }
};

}  // namespace islands
