#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

namespace islands {

/// Exact queries against the simple shapes most bodies are (boxes, spheres, upright-or-not
/// capsules), in closed form. The physics world answers its common queries with these and
/// leaves the rest (compounds, capsule against capsule) to Bullet's general algorithms, which
/// cost an order of magnitude more per pair.
class ShapeGeometry {
public:
    enum class Kind { Box, Sphere, Capsule };

    /// A posed shape: the box's half extents, the sphere's radius, or the capsule's radius and
    /// the half length of its core segment along its local Y.
    struct Posed {
        Kind kind = Kind::Box;
        glm::vec3 centre{0.f};
        glm::mat3 axes{1.f};  // columns: the shape's local axes in the world
        glm::vec3 halfExtents{0.f};
        float radius = 0.f;
        float halfHeight = 0.f;
    };

    /// The first hit of the ray (direction of unit length) within maxDistance from outside the
    /// shape; a ray that starts inside hits nothing, as Bullet's do. The normal faces the ray.
    static bool Raycast(const Posed& shape, glm::vec3 origin, glm::vec3 direction,
                        float maxDistance, float& distance, glm::vec3& normal);

    /// Whether the sphere touches or overlaps the shape.
    static bool OverlapsSphere(const Posed& shape, glm::vec3 centre, float radius);

    /// Closest points of the segment a-b and the shape's core (the solid box, the sphere's
    /// centre, the capsule's segment); returns their distance, zero when they meet.
    static float SegmentToCore(const Posed& shape, glm::vec3 a, glm::vec3 b, glm::vec3& onSegment,
                               glm::vec3& onCore);

    /// The rounding the shape puts around its core (zero for a box).
    static float CoreRadius(const Posed& shape);

    /// Sweeps a capsule (core segment a-b, radius) along `move`. Returns false when it never
    /// comes within touching distance or starts touching and moves away; a capsule that starts
    /// touching and moves in hits at fraction 0. `ok` is false when the answer is not exact
    /// (the cores meet), and the caller should ask a general algorithm.
    static bool SweepCapsule(const Posed& shape, glm::vec3 a, glm::vec3 b, float radius,
                             glm::vec3 move, float& fraction, glm::vec3& normal, glm::vec3& point,
                             bool& ok);
};

}  // namespace islands
