/*
 * Checks geometry queries on single posed shapes, with no engine or world involved: rays, sphere
 * overlap, segment distance and capsule sweeps. Small builders fill a Posed by hand, and the tests
 * pass it to ShapeGeometry's functions. The answers are compared with values worked out on paper
 * and, for the segment distance, with brute-force sampling as well. Distances, normals and points
 * come back through reference arguments next to a returned result.
 */
#include "platform/physics/ShapeGeometry.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

namespace islands {
namespace {

using Kind = ShapeGeometry::Kind;

// Takes half extents, so glm::vec3(0.5f) makes a cube of side 1. The default rotation is the
// identity, written w first.
ShapeGeometry::Posed Box(glm::vec3 centre, glm::vec3 half, glm::quat rotation = {1, 0, 0, 0}) {
    ShapeGeometry::Posed p;
    p.kind = Kind::Box;
    p.centre = centre;
    p.halfExtents = half;
    p.axes = glm::mat3_cast(rotation);
    return p;
}
ShapeGeometry::Posed Sphere(glm::vec3 centre, float radius) {
    ShapeGeometry::Posed p;
    p.kind = Kind::Sphere;
    p.centre = centre;
    p.radius = radius;
    return p;
}
// The half height covers the straight core without the caps: radius 0.5 and half height 1 put the
// top 1.5 above the centre, which is what the "capsule cap" ray row expects.
ShapeGeometry::Posed Capsule(glm::vec3 centre, float radius, float halfHeight) {
    ShapeGeometry::Posed p;
    p.kind = Kind::Capsule;
    p.centre = centre;
    p.radius = radius;
    p.halfHeight = halfHeight;
    return p;
}

const glm::quat Yaw45 = glm::angleAxis(glm::radians(45.f), glm::vec3(0, 1, 0));

// The cube's near face is at 4.5, so a limit of 10 hits it and a limit of 4 does not. Rays that
// start inside a shape must report no hit.
TEST(ShapeGeometry, RaysHitTheNearSurfaceFromOutsideOnly) {
    struct Case {
        const char* what;
        ShapeGeometry::Posed shape;
        glm::vec3 origin, direction;
        float maxDistance;
        bool hit;
        float distance;
        glm::vec3 normal;
    };
    // The cube's half diagonal is 0.707, so the edge facing the ray lies at about 4.293 instead of
    // 4.5.
    const float diagonal = 5.f - std::sqrt(2.f) * 0.5f;  // a turned box shows an edge
    const Case cases[] = {
        {"box face",
         Box({5, 0, 0}, glm::vec3(0.5f)),
         {0, 0, 0},
         {1, 0, 0},
         10,
         true,
         4.5f,
         {-1, 0, 0}},
        {"box too far", Box({5, 0, 0}, glm::vec3(0.5f)), {0, 0, 0}, {1, 0, 0}, 4, false, 0, {}},
        {"box beside", Box({5, 0.6f, 0}, glm::vec3(0.5f)), {0, 0, 0}, {1, 0, 0}, 10, false, 0, {}},
        {"box from inside",
         Box({0, 0, 0}, glm::vec3(0.5f)),
         {0, 0, 0},
         {1, 0, 0},
         10,
         false,
         0,
         {}},
        {"box from above",
         Box({0, -0.5f, 0}, {9, 0.5f, 9}),
         {1, 3, 1},
         {0, -1, 0},
         10,
         true,
         3,
         {0, 1, 0}},
        {"turned box edge",
         Box({5, 0, 0}, glm::vec3(0.5f), Yaw45),
         {0, 0, 0},
         {1, 0, 0},
         10,
         true,
         diagonal,
         {}},
        {"sphere", Sphere({0, 0, 4}, 1), {0, 0, 0}, {0, 0, 1}, 10, true, 3, {0, 0, -1}},
        {"sphere behind", Sphere({0, 0, -4}, 1), {0, 0, 0}, {0, 0, 1}, 10, false, 0, {}},
        {"sphere from inside", Sphere({0, 0, 0.5f}, 1), {0, 0, 0}, {0, 0, 1}, 10, false, 0, {}},
        {"capsule side",
         Capsule({3, 0, 0}, 0.5f, 1),
         {0, 0.8f, 0},
         {1, 0, 0},
         10,
         true,
         2.5f,
         {-1, 0, 0}},
        {"capsule cap",
         Capsule({0, -3, 0}, 0.5f, 1),
         {0, 0, 0},
         {0, -1, 0},
         10,
         true,
         1.5f,
         {0, 1, 0}},
        {"capsule missed", Capsule({3, 0, 0}, 0.5f, 1), {0, 0, 0.6f}, {1, 0, 0}, 10, false, 0, {}},
    };
    for (const Case& c : cases) {
        // Start values that no hit row accepts, so a hit that leaves either output unwritten fails
        // below.
        float distance = -1.f;
        glm::vec3 normal(0.f);
        const bool hit =
            ShapeGeometry::Raycast(c.shape, c.origin, c.direction, c.maxDistance, distance, normal);
        ASSERT_EQ(hit, c.hit) << c.what;
        // Distance and normal are compared for hits only; the miss rows just hold placeholders
        // there.
        if (!hit) continue;
        EXPECT_NEAR(distance, c.distance, 1e-3f) << c.what;
        EXPECT_NEAR(glm::length(normal), 1.f, 1e-4f) << c.what;
        EXPECT_LT(glm::dot(normal, c.direction), 0.f) << c.what;
        // A zero normal in the table means the direction is left open: on the turned box's edge
        // either of two faces may be reported. That row still needs a unit normal facing the ray.
        if (glm::length(c.normal) > 0.f) {
            EXPECT_GT(glm::dot(normal, c.normal), 0.999f) << c.what;
        }
    }
}

// The turned box reaches to 1.2 - 0.707 = 0.493, within the radius of 0.6, while unturned its face
// would stop at 0.7. A ball wholly inside a box counts as overlapping too.
TEST(ShapeGeometry, SphereOverlapTestsTheShapeNotItsBounds) {
    struct Case {
        const char* what;
        ShapeGeometry::Posed shape;
        glm::vec3 centre;
        float radius;
        bool overlaps;
    };
    const Case cases[] = {
        {"box face", Box({1.4f, 0, 0}, glm::vec3(0.5f)), {0, 0, 0}, 1, true},
        {"box face apart", Box({1.6f, 0, 0}, glm::vec3(0.5f)), {0, 0, 0}, 1, false},
        // The corner lies sqrt(3) * 0.3 = 0.52 from the centre: inside the bounds, outside the
        // ball.
        {"box corner", Box({0.8f, 0.8f, 0.8f}, glm::vec3(0.5f)), {0, 0, 0}, 0.5f, false},
        {"turned box corner", Box({1.2f, 0, 0}, glm::vec3(0.5f), Yaw45), {0, 0, 0}, 0.6f, true},
        {"inside a box", Box({0, 0, 0}, glm::vec3(5)), {1, 1, 1}, 0.1f, true},
        {"sphere", Sphere({1.9f, 0, 0}, 1), {0, 0, 0}, 1, true},
        {"sphere apart", Sphere({2.1f, 0, 0}, 1), {0, 0, 0}, 1, false},
        {"capsule side", Capsule({1.4f, 0.9f, 0}, 0.5f, 1), {0, 0, 0}, 1, true},
        {"capsule above its cap", Capsule({0, 3.1f, 0}, 0.5f, 1), {0, 0, 0}, 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShapeGeometry::OverlapsSphere(c.shape, c.centre, c.radius), c.overlaps) << c.what;
    }
}

TEST(ShapeGeometry, SegmentToBoxFindsTheClosestPointsAnywhereAlongIt) {
    const ShapeGeometry::Posed box = Box({0, 0, 0}, {1, 1, 1});
    struct Case {
        const char* what;
        glm::vec3 a, b;
        float distance;
    };
    // A negative distance marks a row with no hand-worked value. The last row has both ends equal,
    // so a segment of no length must work as well.
    const Case cases[] = {
        {"above, level", {-3, 2, 0}, {3, 2, 0}, 1},
        {"slanting past an edge", {-3, 4, 0}, {3, -2, 3}, -1},  // checked against sampling
        {"through it", {-3, 0, 0}, {3, 0, 0}, 0},
        {"end near a corner", {2, 2, 2}, {5, 5, 5}, std::sqrt(3.f)},
        {"a point", {0, 3, 0}, {0, 3, 0}, 2},
    };
    for (const Case& c : cases) {
        glm::vec3 onSegment, onCore;
        const float d = ShapeGeometry::SegmentToCore(box, c.a, c.b, onSegment, onCore);
        float sampled = 1e9f;
        // Clamping gives the nearest point of the box only because this box is unturned and
        // centred on the origin. The longest segment is 9 units, so samples lie 0.0009 apart, fine
        // enough for the 1e-3 tolerance.
        for (int i = 0; i <= 10000; ++i) {
            glm::vec3 p = c.a + (c.b - c.a) * (i / 10000.f);
            sampled = std::min(sampled,
                               glm::length(p - glm::clamp(p, -box.halfExtents, box.halfExtents)));
        }
        EXPECT_NEAR(d, sampled, 1e-3f) << c.what;
        if (c.distance >= 0.f) {
            EXPECT_NEAR(d, c.distance, 1e-4f) << c.what;
        }
        // The two points must lie exactly as far apart as the returned distance says, or callers
        // would get a pair that is not the closest one.
        EXPECT_NEAR(glm::length(onSegment - onCore), d, 1e-4f) << c.what;
    }
}

// The capsule is given by the two ends of its core and a radius, and the fraction is the part of
// the motion vector travelled before contact.
TEST(ShapeGeometry, CapsuleSweepStopsAtFirstTouchAndKnowsWhenItCannotTell) {
    const ShapeGeometry::Posed floor = Box({0, -0.5f, 0}, {10, 0.5f, 10});
    const glm::vec3 a(0, 0.5f, 0), b(0, 1.5f, 0);  // radius 0.4: bottom at y = 0.1
    float fraction = -1.f;
    glm::vec3 normal, point;
    bool ok = false;

    ASSERT_TRUE(
        ShapeGeometry::SweepCapsule(floor, a, b, 0.4f, {0, -1, 0}, fraction, normal, point, ok));
    EXPECT_TRUE(ok);
    // The bottom starts at 0.1 and the motion is 1 long, so contact comes after a tenth of it.
    EXPECT_NEAR(fraction, 0.1f, 1e-4f);
    EXPECT_NEAR(normal.y, 1.f, 1e-4f);
    EXPECT_NEAR(point.y, 0.f, 1e-4f);

    // Sliding level above it, and rising off it, touch nothing.
    EXPECT_FALSE(
        ShapeGeometry::SweepCapsule(floor, a, b, 0.4f, {3, 0, 0}, fraction, normal, point, ok));
    EXPECT_TRUE(ok);
    // Moves the capsule down by 0.1, so its bottom just touches the floor at y = 0. From there the
    // direction of motion decides between a hit and a miss.
    const glm::vec3 lift(0, -0.1f, 0);
    EXPECT_FALSE(ShapeGeometry::SweepCapsule(floor, a + lift, b + lift, 0.4f, {0, 1, 0}, fraction,
                                             normal, point, ok));
    // Touching and pressing in hits at once.
    ASSERT_TRUE(ShapeGeometry::SweepCapsule(floor, a + lift, b + lift, 0.4f, {1, -1, 0}, fraction,
                                            normal, point, ok));
    EXPECT_EQ(fraction, 0.f);

    // Past a sphere's side: touches where the centres are the two radii apart.
    const ShapeGeometry::Posed ball = Sphere({3, 1, 0.5f}, 0.5f);
    ASSERT_TRUE(
        ShapeGeometry::SweepCapsule(ball, a, b, 0.4f, {6, 0, 0}, fraction, normal, point, ok));
    // The ball's centre is level with the core, so this is a flat problem: the radii add to 0.9,
    // the sideways offset is 0.5, and contact comes 0.748 short of x = 3, at about 2.252.
    EXPECT_NEAR(fraction * 6.f, 3.f - std::sqrt(0.81f - 0.25f), 1e-3f);

    // Cores already through each other: no direction to report.
    EXPECT_FALSE(ShapeGeometry::SweepCapsule(floor, {0, -0.5f, 0}, {0, 0.5f, 0}, 0.4f, {1, 0, 0},
                                             fraction, normal, point, ok));
    // The false flag sets this result apart from a plain miss, which also returns false but leaves
    // the flag true.
    EXPECT_FALSE(ok);
}

}  // namespace
}  // namespace islands
