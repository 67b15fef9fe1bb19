#pragma once

#include <glm/glm.hpp>

namespace islands {

class Fields;

/// How a procedural shape is made (`MeshRenderer._shapeParams`): the box it fills, centred on
/// its object; the colour of its second part (a tree's crown, a crystal's points, a cliff's
/// rock under the grass), which the renderer's own colour does not tint; how rough its facets
/// are (0 smooth to 1 craggy); and how many facets go round it (0 lets the shape choose).
struct ShapeParams {
    glm::vec3 size{1.0f};
    glm::vec4 secondColor{1.0f};
    float roughness = 0.3f;
    int facets = 0;

    void Describe(Fields& f);
    bool operator==(const ShapeParams&) const = default;
};

}  // namespace islands
