/*
 * Solves distances, overlaps, rays and sweeps for boxes, spheres and capsules in closed form or by
 * a short iteration. Each shape is treated as a core (a box, a point or a segment) with a radius
 * around it, so most questions become the distance between a segment and a core, less the radii.
 * SegmentToCore supplies that distance, and OverlapsSphere and SweepCapsule build on it. Raycast
 * solves boxes and spheres directly, and hands capsules to SweepCapsule.
 */
#include "platform/physics/ShapeGeometry.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace islands {

namespace {

// Gaps this small count as touching: well under any skin a character keeps.
constexpr float TouchTolerance = 1e-4f;
// A sweep still undecided after this many steps reports ok as false instead of guessing.
constexpr int MaxSweepIterations = 24;

// Projects p on the line and clamps to the ends. For a segment from (0,0,0) to (0,2,0) and p at
// (1,3,0), s is 6/4, clamped to 1, which gives the upper end. A segment of almost no length
// returns a, avoiding a division by zero.
glm::vec3 ClosestOnSegment(glm::vec3 a, glm::vec3 b, glm::vec3 p) {
    glm::vec3 d = b - a;
    float length2 = glm::dot(d, d);
    if (length2 < 1e-12f) return a;
    float s = std::clamp(glm::dot(p - a, d) / length2, 0.f, 1.f);
    return a + d * s;
}

// Closest points of segments p1-q1 and p2-q2 (the usual clamped solution).
void ClosestBetweenSegments(glm::vec3 p1, glm::vec3 q1, glm::vec3 p2, glm::vec3 q2, glm::vec3& c1,
                            glm::vec3& c2) {
    const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.f, t = 0.f;
    // Segments of almost no length are treated as points, here and in the two cases below, since a
    // and e are divisors further on.
    if (a < 1e-12f && e < 1e-12f) {
        c1 = p1;
        c2 = p2;
        return;
    }
    if (a < 1e-12f) {
        t = std::clamp(f / e, 0.f, 1.f);
    } else {
        const float c = glm::dot(d1, r);
        if (e < 1e-12f) {
            s = std::clamp(-c / a, 0.f, 1.f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // For parallel segments denom is about zero and many pairs are equally close. Any s
            // will do then, so 0 is taken and t follows from it.
            s = denom > 1e-12f ? std::clamp((b * f - c * e) / denom, 0.f, 1.f) : 0.f;
            t = (b * s + f) / e;
            // When t leaves its range it is fixed at that end, and s, chosen for the unclamped t,
            // has to be found again for the end point.
            if (t < 0.f) {
                t = 0.f;
                s = std::clamp(-c / a, 0.f, 1.f);
            } else if (t > 1.f) {
                t = 1.f;
                s = std::clamp((b - c) / a, 0.f, 1.f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

// Distance from the segment a + s·d (s in 0..1) to the box |x| <= h, all in the box's frame. The
// squared distance is convex and piecewise quadratic in s, with pieces changing where the
// segment crosses a face plane: each piece is minimised exactly.
float SegmentToBoxLocal(glm::vec3 a, glm::vec3 d, glm::vec3 h, float& best) {
    // Room for both ends of the segment and one crossing for each of the six face planes.
    std::array<float, 8> cuts{};
    int count = 0;
    cuts[count++] = 0.f;
    for (int i = 0; i < 3; ++i) {
        // A segment parallel to this pair of faces does not cross them, and dividing by d[i] would
        // blow up.
        if (std::abs(d[i]) < 1e-12f) continue;
        for (float bound : {-h[i], h[i]}) {
            float s = (bound - a[i]) / d[i];
            if (s > 0.f && s < 1.f) cuts[count++] = s;
        }
    }
    cuts[count++] = 1.f;
    for (int i = 1; i < count; ++i) {  // at most eight: insertion sort
        for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
    }
    auto distance2 = [&](float s) {
        glm::vec3 p = a + d * s;
        glm::vec3 q = glm::clamp(p, -h, h);
        glm::vec3 off = p - q;
        return glm::dot(off, off);
    };
    float bestS = 0.f, bestD2 = distance2(0.f);
    for (int k = 0; k + 1 < count; ++k) {
        const float lo = cuts[k], hi = cuts[k + 1];
        if (hi - lo < 1e-9f) continue;
        // No face plane is crossed within a piece, so its midpoint tells for the whole piece which
        // side of the box each axis is on.
        const float mid = 0.5f * (lo + hi);
        float qa = 0.f, qb = 0.f;
        for (int i = 0; i < 3; ++i) {
            const float x = a[i] + d[i] * mid;
            float offset;
            if (x > h[i]) {
                offset = a[i] - h[i];
            } else if (x < -h[i]) {
                offset = a[i] + h[i];
            } else {
                // Between the two faces this axis adds nothing to the distance.
                continue;
            }
            // Sums the squared distance as qa·s² + qb·s. The constant term is left out because it
            // does not move the minimum.
            qa += d[i] * d[i];
            qb += 2.f * offset * d[i];
        }
        // The parabola's lowest point, kept within the piece. With a (-3,2,0), d (6,0,0) and h 1
        // on each axis, the first piece ends at 1/3, has qa 36 and qb -24, and so gives s = 1/3
        // and distance 1. When qa is about zero the piece is flat and an end serves.
        float s = qa > 1e-12f ? std::clamp(-qb / (2.f * qa), lo, hi) : (qb > 0.f ? lo : hi);
        float d2 = distance2(s);
        if (d2 < bestD2) {
            bestD2 = d2;
            bestS = s;
        }
    }
    // Pieces too short to examine are skipped above, so the far end is tested by itself. The near
    // end was the starting value.
    const float end = distance2(1.f);
    if (end < bestD2) {
        bestD2 = end;
        bestS = 1.f;
    }
    best = bestS;
    return std::sqrt(bestD2);
}

}  // namespace

// A box is all core, so its surface lies at distance 0 from it.
float ShapeGeometry::CoreRadius(const Posed& shape) {
    return shape.kind == Kind::Box ? 0.f : shape.radius;
}

// Returns the distance between the cores with no radius taken off, along with the closest point on
// each. Callers subtract the radii themselves, which also lets them tell overlapping surfaces from
// meeting cores.
float ShapeGeometry::SegmentToCore(const Posed& shape, glm::vec3 a, glm::vec3 b,
                                   glm::vec3& onSegment, glm::vec3& onCore) {
    switch (shape.kind) {
        case Kind::Box: {
            // The axes are perpendicular unit vectors, so the transpose undoes the rotation
            // without a full inverse.
            const glm::mat3 toLocal = glm::transpose(shape.axes);
            const glm::vec3 la = toLocal * (a - shape.centre);
            const glm::vec3 ld = toLocal * (b - a);
            float s = 0.f;
            const float distance = SegmentToBoxLocal(la, ld, shape.halfExtents, s);
            const glm::vec3 p = la + ld * s;
            // The same s holds in world space, as rotating and shifting a segment keeps
            // proportions along it.
            onSegment = a + (b - a) * s;
            onCore =
                shape.centre + shape.axes * glm::clamp(p, -shape.halfExtents, shape.halfExtents);
            return distance;
        }
        case Kind::Sphere:
            onCore = shape.centre;
            onSegment = ClosestOnSegment(a, b, shape.centre);
            return glm::length(onSegment - onCore);
        case Kind::Capsule: {
            const glm::vec3 axis = shape.axes[1] * shape.halfHeight;
            ClosestBetweenSegments(a, b, shape.centre - axis, shape.centre + axis, onSegment,
                                   onCore);
            return glm::length(onSegment - onCore);
        }
    }
    return 0.f;
}

// The sphere is passed as a segment with both ends at its centre. Touching counts as overlap:
// radii 0.5 and 1 with centres 1.5 apart return true.
bool ShapeGeometry::OverlapsSphere(const Posed& shape, glm::vec3 centre, float radius) {
    glm::vec3 onSegment, onCore;
    return SegmentToCore(shape, centre, centre, onSegment, onCore) <= radius + CoreRadius(shape);
}

// Expects a direction of unit length, which the sphere's formula depends on. A ray starting inside
// the shape reports no hit, and distance and normal are meaningful only when the result is true.
bool ShapeGeometry::Raycast(const Posed& shape, glm::vec3 origin, glm::vec3 direction,
                            float maxDistance, float& distance, glm::vec3& normal) {
    switch (shape.kind) {
        case Kind::Box: {
            const glm::mat3 toLocal = glm::transpose(shape.axes);
            const glm::vec3 o = toLocal * (origin - shape.centre);
            const glm::vec3 d = toLocal * direction;
            const glm::vec3 h = shape.halfExtents;
            if (std::abs(o.x) <= h.x && std::abs(o.y) <= h.y && std::abs(o.z) <= h.z) return false;
            // Narrows the stretch of the ray lying between all three pairs of faces. The last pair
            // entered gives the hit: from (-3,0,0) along +x to a box of half extent 1, near is 2
            // and far is 4, so the distance is 2 and the local normal points to -x.
            float enter = 0.f, leave = maxDistance;
            int axis = -1;
            float sign = 0.f;
            for (int i = 0; i < 3; ++i) {
                if (std::abs(d[i]) < 1e-12f) {
                    // Parallel to these faces and outside them, the ray can't come between them.
                    if (std::abs(o[i]) > h[i]) return false;
                    continue;
                }
                const float inverse = 1.f / d[i];
                float near = (-h[i] - o[i]) * inverse, far = (h[i] - o[i]) * inverse;
                if (near > far) std::swap(near, far);
                if (near > enter) {
                    enter = near;
                    axis = i;
                    sign = d[i] > 0.f ? -1.f : 1.f;
                }
                leave = std::min(leave, far);
                // One pair of faces is left before another is entered, so the ray passes the box
                // by.
                if (enter > leave) return false;
            }
            if (axis < 0) return false;
            glm::vec3 local(0.f);
            local[axis] = sign;
            distance = enter;
            normal = shape.axes * local;
            return true;
        }
        case Kind::Sphere: {
            const glm::vec3 m = origin - shape.centre;
            const float c = glm::dot(m, m) - shape.radius * shape.radius;
            if (c <= 0.f) return false;
            const float b = glm::dot(m, direction);
            // The origin is outside and the ray does not head towards the centre.
            if (b >= 0.f) return false;
            const float disc = b * b - c;
            if (disc < 0.f) return false;
            // The smaller root is the near side. Radius 1 and a centre 5 straight ahead give c 24,
            // b -5, disc 1 and t 4.
            const float t = -b - std::sqrt(disc);
            if (t > maxDistance) return false;
            distance = std::max(t, 0.f);
            normal = (m + direction * distance) / shape.radius;
            return true;
        }
        case Kind::Capsule: {
            // A ray is a sweep of a point.
            float fraction = 0.f;
            glm::vec3 point;
            bool ok = true;
            // Both ends are the origin and the radius is 0. The move is as long as the ray, so the
            // fraction scales to a distance by maxDistance.
            if (!SweepCapsule(shape, origin, origin, 0.f, direction * maxDistance, fraction, normal,
                              point, ok) ||
                !ok) {
                return false;
            }
            if (fraction <= 0.f) return false;  // started on or in it
            distance = fraction * maxDistance;
            return true;
        }
    }
    return false;
}

// Moves a segment of the given radius along move and finds the fraction at first touch. The result
// has three outcomes: true is a hit, false with ok true is a certain miss, and false with ok false
// means undecided, which SweepBody passes on to Bullet. The other outputs are set only on a hit.
bool ShapeGeometry::SweepCapsule(const Posed& shape, glm::vec3 a, glm::vec3 b, float radius,
                                 glm::vec3 move, float& fraction, glm::vec3& normal,
                                 glm::vec3& point, bool& ok) {
    ok = true;
    const float reach = radius + CoreRadius(shape);
    // The distance between two convex shapes under a translation is convex in it, so Newton's
    // steps from the start never overshoot the first touch.
    float t = 0.f;
    for (int i = 0; i < MaxSweepIterations; ++i) {
        glm::vec3 onSegment, onCore;
        const float distance = SegmentToCore(shape, a + move * t, b + move * t, onSegment, onCore);
        if (distance < 1e-6f) {
            ok = false;  // the cores meet: no normal to speak of
            return false;
        }
        const glm::vec3 n = (onSegment - onCore) / distance;
        const float gap = distance - reach;
        // How fast the gap closes per unit of t. Zero or less means moving sideways or away.
        const float approach = -glm::dot(n, move);
        if (gap <= TouchTolerance) {
            if (approach <= 0.f) return false;  // touching and leaving
            fraction = t;
            normal = n;
            // The contact lies on the surface of the other shape: its core point, moved out by its
            // radius.
            point = onCore + n * CoreRadius(shape);
            return true;
        }
        // The gap is not closing here, and as a convex function it can't begin to close later.
        if (approach <= 1e-9f) return false;
        // With reach 1, a start 5 away and a head-on move of 8, the gap is 4 and approach 8, so t
        // becomes 0.5 and the next round finds the touch.
        t += gap / approach;
        // The steps stop short of the first touch or land on it, so going past the end of the move
        // proves there is none within it.
        if (t > 1.f) return false;
    }
    ok = false;
    return false;
}

}  // namespace islands
