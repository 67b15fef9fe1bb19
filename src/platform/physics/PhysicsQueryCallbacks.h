/*
 * Collects query results from Bullet in the form the physics world needs: nearest hit, several
 * nearest hits, touching or deepest contact. A query's direction is normalized and its length
 * capped first; QueryFilter then rejects candidates by layer, exclusion and trigger state before
 * any exact test. Ray and sweep callbacks share one currency, the fraction of the query length,
 * and lowering the closest fraction is what lets Bullet skip farther candidates. Contact tests
 * instead run a reusable probe object against one body at a time.
 */
#pragma once

// The result callbacks and filters the physics world's queries hand to Bullet, and the scratch
// objects they test with. Only the world's own sources include it.

#include "platform/base/Log.h"
#include "platform/physics/BulletBridge.h"
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <span>

namespace islands {

namespace bullet {

// Far enough for any island; keeps ray fractions meaningful when asked for "infinity".
constexpr float MaxQueryDistance = 100000.f;

// What every query asks of a candidate before any narrowphase.
struct QueryFilter {
    LayerMask mask = AllLayers;
    bool triggers = false;
    const btCollisionObject* exclude = nullptr;

    // The layer test comes first because it needs only the proxy. The collision filter group holds
    // the body's layer bit, so a body on layer 3 (bit value 8) passes a mask of 12 and fails a
    // mask of 4. With no excluded object set, the exclusion rejects nothing.
    bool Accepts(const btBroadphaseProxy* proxy) const {
        if ((static_cast<LayerMask>(proxy->m_collisionFilterGroup) & mask) == 0) return false;
        const btCollisionObject* object = ObjectOf(proxy);
        if (object == exclude) return false;
        return triggers || !IsTrigger(object);
    }
};

// Prepares a query's direction and length, and returns false when there is nothing to cast. A
// direction of (0, 0, 5) with an infinite distance becomes (0, 0, 1) and 100000. The caller's
// maxDistance is changed in place, because hit fractions must be turned back into distances with
// the capped length.
inline bool NormalizeDirection(glm::vec3 direction, float& maxDistance, glm::vec3& out,
                               const char* query) {
    float length = glm::length(direction);
    // Written as a negated comparison so that a NaN length is refused too. An infinite distance is
    // allowed and capped below; a NaN one is an error.
    if (!(length > 1e-8f) || !IsFinite(direction) || std::isnan(maxDistance)) {
        Log::Error("PhysicsWorld::{}: direction must be a non-zero finite vector", query);
        return false;
    }
    out = direction / length;
    maxDistance = std::min(maxDistance, MaxQueryDistance);
    // A zero or negative distance is an empty query, not an error, so it fails without a log
    // entry.
    return maxDistance > 0.f;
}

// Replaces Bullet's own group and mask test with the shared filter; keeping the nearest hit is
// left to the base class.
struct ClosestRay final : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, QueryFilter f)
        : ClosestRayResultCallback(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    QueryFilter filter;
};

// Walks the broadphase along a ray: simple shapes are hit in closed form, the rest by Bullet.
struct NearestRay final : btBroadphaseRayCallback {
    // Expects a unit direction and a positive length, and a result built from the same two end
    // points, since Bullet interpolates its hit points between those. The result is held by
    // reference and must outlive the walk.
    NearestRay(ClosestRay& result, glm::vec3 o, glm::vec3 d, float max)
        : closest(result), origin(o), direction(d), maxDistance(max) {
        for (int i = 0; i < 3; ++i) {
            // The tree walk tests boxes with reciprocals of the direction. An axis the ray does
            // not move along gets a huge value instead of a division by zero, and the signs choose
            // which box side is met first. For (0, -1, 0) the signs are 0, 1, 0.
            m_rayDirectionInverse[i] = d[i] == 0.f ? BT_LARGE_FLOAT : 1.f / d[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.f;
        }
        // The direction has unit length, so the limit along the ray is a plain distance.
        m_lambda_max = max;
        from.setIdentity();
        from.setOrigin(ToBt(o));
        to.setIdentity();
        to.setOrigin(ToBt(o + d * max));
    }
    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can be nearer than a hit at the origin, so later candidates are dropped before
        // any work.
        if (closest.m_closestHitFraction == 0.f) return false;
        if (!closest.needsCollision(const_cast<btBroadphaseProxy*>(proxy))) return true;
        auto* object = const_cast<btCollisionObject*>(ObjectOf(proxy));
        ShapeGeometry::Posed posed;
        // Shapes without a closed form go through Bullet, which updates the same result object.
        // Both routes therefore compete on one closest fraction.
        if (!PosedOf(object, posed)) {
            btCollisionWorld::rayTestSingle(from, to, object, object->getCollisionShape(),
                                            object->getWorldTransform(), closest);
            return true;
        }
        float distance = 0.f;
        glm::vec3 normal;
        // Only hits nearer than the best so far matter: with a best fraction of 0.25 on an 80 m
        // ray, this shape is tested over the first 20 m.
        const float nearest = closest.m_closestHitFraction * maxDistance;
        if (!ShapeGeometry::Raycast(posed, origin, direction, nearest, distance, normal)) {
            return true;
        }
        const float fraction = distance / maxDistance;
        // On a tie the earlier hit stays.
        if (fraction >= closest.m_closestHitFraction) return true;
        closest.m_closestHitFraction = fraction;
        closest.m_collisionObject = object;
        closest.m_hitNormalWorld = ToBt(normal);
        closest.m_hitPointWorld = ToBt(origin + direction * distance);
        return true;
    }
    ClosestRay& closest;
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
    btTransform from;
    btTransform to;
};

// Keeps the nearest hits, one per body, in the caller's buffer. Once it is full the callback's
// closest fraction shrinks to the farthest kept hit, so Bullet prunes whatever lies beyond.
template <typename Hit>
struct NearestHits {
    std::span<Hit> out;
    std::size_t count = 0;
    std::size_t fixed = 0;  // leading hits that must stay (overlaps at the start of a sweep)

    // Returns the fraction beyond which nothing can be kept any more.
    float Add(const Hit& hit, float maxDistance) {
        // One body can report several hits, for instance from the children of a compound, yet
        // takes one place. A nearer hit replaces its old one, except among the fixed leading hits.
        for (std::size_t i = 0; i < count; ++i) {
            if (out[i].body == hit.body) {
                if (i >= fixed && hit.distance < out[i].distance) out[i] = hit;
                return Bound(maxDistance);
            }
        }
        if (count < out.size()) {
            out[count++] = hit;
        } else {
            // With the buffer full, a new body must beat the farthest replaceable hit. Two places
            // holding 3 and 8 turn into 3 and 5 when a hit at 5 arrives.
            std::size_t far = Farthest();
            if (far < count && hit.distance < out[far].distance) out[far] = hit;
        }
        return Bound(maxDistance);
    }
    std::size_t Farthest() const {
        // Returning count means that no hit may be replaced: the buffer is empty or holds fixed
        // hits alone.
        std::size_t far = count;
        for (std::size_t i = fixed; i < count; ++i) {
            if (far == count || out[i].distance > out[far].distance) far = i;
        }
        return far;
    }
    float Bound(float maxDistance) const {
        // While there is room, hits over the full length are wanted, hence 1. A full buffer with
        // nothing replaceable gives 0, which ends the search. Otherwise the farthest kept hit sets
        // the limit: 5 on a 10 m query gives 0.5.
        if (count < out.size()) return 1.f;
        std::size_t far = Farthest();
        if (far == count) return 0.f;
        return std::min(1.f, out[far].distance / maxDistance);
    }
    // Call it after the last Add: sorting may move hits across the boundary that fixed marks.
    std::size_t Finish() {
        std::sort(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(count),
                  [](const Hit& a, const Hit& b) { return a.distance < b.distance; });
        return count;
    }
};

// Gathers several hits along one ray. Bullet's hasHit() stays false because the base's collision
// object is not set; the result is the count in hits.
struct AllRays final : btCollisionWorld::RayResultCallback {
    AllRays(QueryFilter f, std::span<RayHit> out, glm::vec3 o, glm::vec3 d, float max)
        : filter(f), hits{out}, origin(o), direction(d), maxDistance(max) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool worldNormal) override {
        const btCollisionObject* object = result.m_collisionObject;
        // Bullet gives the normal in the object's space or the world's, as the flag says; a local
        // one is rotated by the object's basis.
        btVector3 normal = worldNormal
                               ? result.m_hitNormalLocal
                               : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        RayHit hit;
        hit.body = IdOf(object);
        hit.userId = UserIdOf(object);
        hit.distance = result.m_hitFraction * maxDistance;
        hit.point = origin + direction * hit.distance;
        hit.normal = glm::normalize(ToGlm(normal));
        // The limit comes from the buffer, not from this hit's own fraction, which would cut off
        // farther hits while there is still room.
        m_closestHitFraction = hits.Add(hit, maxDistance);
        return m_closestHitFraction;
    }
    QueryFilter filter;
    NearestHits<RayHit> hits;
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
};

struct AllSweeps final : btCollisionWorld::ConvexResultCallback {
    // The caller has already written the bodies overlapping at the start into the first places of
    // the buffer, so counting begins after them. If they fill it, the bound starts at 0 and the
    // sweep can add nothing.
    AllSweeps(QueryFilter f, std::span<SweepHit> out, std::size_t fixed, float max)
        : filter(f), hits{out, fixed, fixed}, maxDistance(max) {
        m_closestHitFraction = hits.Bound(max);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool worldNormal) override {
        const btCollisionObject* object = result.m_hitCollisionObject;
        btVector3 normal = worldNormal
                               ? result.m_hitNormalLocal
                               : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        SweepHit hit;
        hit.body = IdOf(object);
        hit.userId = UserIdOf(object);
        hit.distance = result.m_hitFraction * maxDistance;
        hit.point = ToGlm(result.m_hitPointLocal);  // Bullet hands sweeps the world point here
        hit.normal = glm::normalize(ToGlm(normal));
        m_closestHitFraction = hits.Add(hit, maxDistance);
        return m_closestHitFraction;
    }
    QueryFilter filter;
    NearestHits<SweepHit> hits;
    float maxDistance;
};

struct ClosestSweep final : btCollisionWorld::ClosestConvexResultCallback {
    ClosestSweep(const btVector3& from, const btVector3& to, QueryFilter f)
        : ClosestConvexResultCallback(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    QueryFilter filter;
};

struct Touching final : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet can also report points with a small gap, so only zero or negative distances
        // count. The flag is never cleared here: use a fresh callback for a separate answer.
        if (point.getDistance() <= 0.f) touching = true;
        return 0.f;
    }
    bool touching = false;
};

// Finds the deepest penetration and the direction that moves the probe out of it. Depth is
// negative when overlapping: distances of 0.05, -0.02 and -0.1 leave -0.1. Without penetration
// both depth and push stay zero.
struct Deepest final : btCollisionWorld::ContactResultCallback {
    explicit Deepest(const btCollisionObject* p) : probe(p) {}
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float distance = point.getDistance();
        if (distance < depth) {
            depth = distance;
            // The normal points from B to A; the probe may be either.
            push =
                a->getCollisionObject() == probe ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        }
        return 0.f;
    }
    const btCollisionObject* probe;
    float depth = 0.f;
    btVector3 push{0, 0, 0};
};

// Lets a callable walk Bullet's broadphase tree, whose leaves carry the proxies. The callable is
// held by reference and must outlive the walk.
template <typename Visit>
struct LeafVisitor final : btDbvt::ICollide {
    explicit LeafVisitor(Visit& v) : visit(v) {}
    void Process(const btDbvtNode* leaf) override {
        visit(static_cast<btBroadphaseProxy*>(leaf->data));
    }
    Visit& visit;
};

}  // namespace bullet

// Working objects reused from query to query. There is one probe, so a new setup replaces the
// previous one.
struct PhysicsWorld::Scratch {
    Scratch() {
        // Bullet creates collision objects flagged as static; clearing the flags makes these plain
        // objects.
        probe.setCollisionFlags(0);
        child.setCollisionFlags(0);
        probe.setUserIndex2(static_cast<int>(BodyKind::Kinematic));
    }

    btSphereShape sphere{0.5f};
    btCollisionObject probe;
    btCollisionObject child;  // stands in for one child of a compound
    btNodeStack stack;

    // Makes the probe a sphere of this radius at this centre, for overlap tests.
    btSphereShape& SphereProbe(float radius, glm::vec3 centre) {
        sphere.setUnscaledRadius(radius);
        probe.setCollisionShape(&sphere);
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bullet::ToBt(centre)));
        return sphere;
    }

    // Bullet's compound algorithm allocates its child list on every pair test, so compounds are
    // tested child by child here (their children are all convex).
    void ContactTest(btCollisionWorld& world, btCollisionObject* object,
                     btCollisionWorld::ContactResultCallback& callback) {
        const btCollisionShape* shape = object->getCollisionShape();
        if (!shape->isCompound()) {
            world.contactPairTest(&probe, object, callback);
            return;
        }
        auto* compound = static_cast<const btCompoundShape*>(shape);
        btVector3 probeMin, probeMax;
        probe.getCollisionShape()->getAabb(probe.getWorldTransform(), probeMin, probeMax);
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            // Child poses are relative to the body: an unrotated body at x = 10 with a child at x
            // = 2 puts the child at 12.
            btTransform transform = object->getWorldTransform() * compound->getChildTransform(i);
            const btCollisionShape* childShape = compound->getChildShape(i);
            btVector3 min, max;
            childShape->getAabb(transform, min, max);
            // A cheap box test spares the exact test for children the probe cannot reach.
            if (!TestAabbAgainstAabb2(probeMin, probeMax, min, max)) continue;
            child.setCollisionShape(const_cast<btCollisionShape*>(childShape));
            child.setWorldTransform(transform);
            world.contactPairTest(&probe, &child, callback);
        }
    }
};

}  // namespace islands
