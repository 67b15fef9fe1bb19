/*
 * Builds simple shapes around the origin as vertices with normals plus a triangle index list.
 * Build picks the shape, and the Add methods append to the same two lists, offsetting their
 * indices by the vertices already there, so several parts can share one mesh. Vertices are
 * repeated where faces need different normals.
 */
#include "platform/window/PrimitiveMesh.h"

#include <glm/gtc/constants.hpp>

namespace islands {

namespace {
// Few enough facets for the low-poly look, and for a software renderer.
constexpr int Segments = 16;
// Must stay even: AddCapsule splits the shape at Rings / 2, which is the equator only when Rings
// halves exactly.
constexpr int Rings = 8;
}  // namespace

PrimitiveMesh PrimitiveMesh::Build(MeshKind kind) {
    // Procedural kinds are handed to the overload that takes shape parameters, here with defaults;
    // the switch below covers the fixed shapes.
    if (IsProcedural(kind)) return Build(kind, 0, ShapeParams{});
    PrimitiveMesh mesh;
    switch (kind) {
        case MeshKind::Sphere:
            mesh.AddCapsule(0.5f, 0.0f);
            break;
        case MeshKind::Capsule:
            // Half a unit of straight side plus the 0.5 cap radius, both ways from the centre,
            // makes it 2 tall and 1 wide.
            mesh.AddCapsule(0.5f, 0.5f);
            break;
        case MeshKind::Cylinder:
            mesh.AddCylinder(0.5f, 1.0f);
            break;
        case MeshKind::Plane:
            mesh.AddPlane();
            break;
        case MeshKind::Box:
        case MeshKind::Authored:
            mesh.AddBox();
            break;
        // A kind with no case here yields a mesh without vertices or indices.
        default:
            break;
    }
    return mesh;
}

Bounds PrimitiveMesh::Extent() const {
    Bounds b;
    for (const Vertex& v : _vertices) b.Encapsulate(v.position);
    return b;
}

// Corners must run around the edge, since the two triangles share the diagonal from a to c. The
// normal is stored as given, not worked out from the corner order.
void PrimitiveMesh::AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal) {
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    for (const glm::vec3& p : {a, b, c, d}) _vertices.push_back({p, normal});
    _indices.insert(_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void PrimitiveMesh::AddBox() {
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = sign;
            glm::vec3 u(0.0f), v(0.0f);
            // The two other axes span the face, half a unit each way: for axis 1 they are z and x.
            // Each face has its own four vertices, which keeps the edges sharp.
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            const glm::vec3 c = n * 0.5f;
            AddQuad(c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    }
}

void PrimitiveMesh::AddPlane() {
    AddQuad({-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {0, 1, 0});
}

void PrimitiveMesh::AddCapsule(float radius, float halfHeight) {
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    // Two extra rings at the equator let the halves part for a capsule's straight middle.
    for (int ring = 0; ring <= Rings + 1; ++ring) {
        // Rings 4 and 5 both get r = 4, the equator, one shifted up and one down. The band between
        // them is the straight side, and in a sphere it has no height.
        const int r = ring <= Rings / 2 ? ring : ring - 1;
        const float phi = glm::pi<float>() * static_cast<float>(r) / Rings;
        const float offset = ring <= Rings / 2 ? halfHeight : -halfHeight;
        // The last vertex repeats the first one's place, so the index loop can use s + 1 without
        // wrapping round.
        for (int s = 0; s <= Segments; ++s) {
            const float theta = glm::two_pi<float>() * static_cast<float>(s) / Segments;
            const glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi),
                              std::sin(phi) * std::sin(theta));
            _vertices.push_back({n * radius + glm::vec3(0, offset, 0), n});
        }
    }
    const std::uint32_t stride = Segments + 1;
    for (std::uint32_t ring = 0; ring < Rings + 1; ++ring) {
        for (std::uint32_t s = 0; s < Segments; ++s) {
            const std::uint32_t a = base + ring * stride + s, b = a + stride;
            // At the poles a whole ring falls on one point, so one triangle of each pair there has
            // no area.
            _indices.insert(_indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
}

void PrimitiveMesh::AddCylinder(float radius, float halfHeight) {
    for (int s = 0; s < Segments; ++s) {
        const float t0 = glm::two_pi<float>() * static_cast<float>(s) / Segments;
        const float t1 = glm::two_pi<float>() * static_cast<float>(s + 1) / Segments;
        // Neighbouring segments use the same normal at their shared edge, so the side shades as
        // round despite its flat facets.
        const glm::vec3 n0(std::cos(t0), 0, std::sin(t0)), n1(std::cos(t1), 0, std::sin(t1));
        const glm::vec3 up(0, halfHeight, 0);
        const auto base = static_cast<std::uint32_t>(_vertices.size());
        _vertices.push_back({n0 * radius - up, n0});
        _vertices.push_back({n1 * radius - up, n1});
        _vertices.push_back({n1 * radius + up, n1});
        _vertices.push_back({n0 * radius + up, n0});
        _indices.insert(_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        // Each cap slice has its own vertices with a straight up or down normal; sharing the
        // side's would blur the rim.
        for (float sign : {-1.0f, 1.0f}) {
            const auto cap = static_cast<std::uint32_t>(_vertices.size());
            const glm::vec3 n(0, sign, 0);
            _vertices.push_back({up * sign, n});
            _vertices.push_back({n0 * radius + up * sign, n});
            _vertices.push_back({n1 * radius + up * sign, n});
            _indices.insert(_indices.end(), {cap, cap + 1, cap + 2});
        }
    }
}

}  // namespace islands
