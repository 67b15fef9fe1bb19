#pragma once

#include "platform/render/MeshRenderer.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace islands {

/// Triangles of a built-in shape at the unit size MeshKind documents, in the shape's own
/// space, with outward normals. Authored meshes have no model yet: they are drawn as a unit
/// box the renderer scales to their bounds.
class PrimitiveMesh {
public:
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
    };

    static PrimitiveMesh Build(MeshKind kind);

    const std::vector<Vertex>& Vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }
    /// The box around every vertex.
    Bounds Extent() const;

private:
    void AddBox();
    void AddPlane();
    /// A sphere of `radius`, its upper half raised by `halfHeight` and its lower half
    /// lowered by it (a capsule; 0 makes a sphere).
    void AddCapsule(float radius, float halfHeight);
    void AddCylinder(float radius, float halfHeight);
    void AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal);

    std::vector<Vertex> _vertices;
    std::vector<std::uint32_t> _indices;
};

}  // namespace islands
