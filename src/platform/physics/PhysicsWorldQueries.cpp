/*
 * Answers spatial questions about the world's bodies without moving any of them. A query checks
 * its input, builds a QueryFilter from a layer mask and trigger choice, gathers candidates from
 * the broadphase's boxes, and then tests each accepted candidate against its real shape. SweepBody
 * and ComputeDepenetration take their mask from the collision matrix row of the body's layer
 * instead of from the caller. Several queries share the probe and stack in _scratch, so one query
 * has to finish before the next starts, and a visitor must not start another.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/base/Log.h"
#include "platform/physics/BulletBridge.h"
#include "platform/physics/PhysicsQueryCallbacks.h"
#include "platform/physics/ShapeGeometry.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>

// The world's queries: rays, sphere casts and overlaps for the game, sweeps and depenetration
// for character motors. Simple shapes are solved in closed form, the rest by Bullet.

namespace islands {

using namespace bullet;

// Calls visit for each broadphase proxy whose box meets the given box. That makes a proxy a
// candidate, not a hit: the boxes may touch while the shapes inside them are apart, so every
// visitor here filters and tests further.
template <typename Visit>
void PhysicsWorld::VisitAabb(const glm::vec3& min, const glm::vec3& max, Visit&& visit) {
    btDbvtVolume volume = btDbvtVolume::FromMM(ToBt(min), ToBt(max));
    LeafVisitor<std::remove_reference_t<Visit>> visitor(visit);
    // Bullet's broadphase keeps two trees, one for moving proxies and one for those at rest.
    // Walking just one would lose bodies.
    for (btDbvt& set : _broadphase->m_sets) {
        // The traversal stack lives in _scratch and is reused, which spares an allocation per
        // query. This is why visit must not call VisitAabb again.
        set.collideTVNoStackAlloc(set.m_root, volume, _scratch->stack, visitor);
    }
}

// Finds the closest hit along the ray. out is written only when there is one, so on false the
// caller's RayHit keeps its old contents.
bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask,
                           QueryTriggers triggers, RayHit& out, BodyId exclude) {
    glm::vec3 dir;
    if (!NormalizeDirection(direction, maxDistance, dir, "Raycast")) return false;
    // When Find gives null for the id, the filter excludes nothing and the query goes on.
    const Body* excluded = Find(exclude);
    QueryFilter filter{mask, triggers == QueryTriggers::Collide,
                       excluded ? excluded->object.get() : nullptr};
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    ClosestRay callback(from, to, filter);
    // The broadphase is asked directly, with nearest receiving the candidates. callback holds the
    // closest hit so far and is what the result is read from below.
    NearestRay nearest(callback, origin, dir, maxDistance);
    _broadphase->rayTest(from, to, nearest);
    if (!callback.hasHit()) return false;
    out.body = IdOf(callback.m_collisionObject);
    out.userId = UserIdOf(callback.m_collisionObject);
    out.point = ToGlm(callback.m_hitPointWorld);
    out.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    // Bullet reports hits as a fraction of the way from from to to: 0.25 on a ray with maxDistance
    // 40 is a distance of 10.
    out.distance = callback.m_closestHitFraction * maxDistance;
    return true;
}

std::size_t PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                     LayerMask mask, QueryTriggers triggers, std::span<RayHit> out,
                                     BodyId exclude) {
    glm::vec3 dir;
    // An empty span is tested first, so a caller with no room gets 0 before the direction is
    // looked at.
    if (out.empty() || !NormalizeDirection(direction, maxDistance, dir, "RaycastAll")) return 0;
    const Body* excluded = Find(exclude);
    QueryFilter filter{mask, triggers == QueryTriggers::Collide,
                       excluded ? excluded->object.get() : nullptr};
    AllRays callback(filter, out, origin, dir, maxDistance);
    _world->rayTest(ToBt(origin), ToBt(origin + dir * maxDistance), callback);
    return callback.hits.Finish();
}

// Collects hits in two passes over one output span: first the shapes the sphere touches at its
// origin, then those it meets on the way. Both passes use the same filter and the same sphere
// probe.
std::size_t PhysicsWorld::SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction,
                                        float maxDistance, LayerMask mask, QueryTriggers triggers,
                                        std::span<SweepHit> out) {
    glm::vec3 dir;
    if (out.empty() || !NormalizeDirection(direction, maxDistance, dir, "SphereCastAll")) return 0;
    // Written as a negated comparison so that a NaN radius, for which radius > 0 is false, is
    // turned away too.
    if (!(radius > 0.f) || !std::isfinite(radius) || !IsFinite(origin)) {
        Log::Error("PhysicsWorld::SphereCastAll: radius must be positive and finite");
        return 0;
    }
    QueryFilter filter{mask, triggers == QueryTriggers::Collide, nullptr};
    // Convex casts miss shapes they start inside, so those come from an overlap test first.
    btSphereShape& sphere = _scratch->SphereProbe(radius, origin);
    std::size_t count = 0;
    auto visit = [&](btBroadphaseProxy* proxy) {
        // Once the span is full the remaining candidates are passed over, which also guards the
        // write below.
        if (count == out.size() || !filter.Accepts(proxy)) return;
        auto* object = const_cast<btCollisionObject*>(ObjectOf(proxy));
        Touching touching;
        _scratch->ContactTest(*_world, object, touching);
        if (!touching.touching) return;
        // A shape touched at the start has no entry point or surface normal from a sweep, so it is
        // given the origin, a normal facing back along the cast, and distance 0.
        out[count++] = {IdOf(object), UserIdOf(object), origin, -dir, 0.f};
    };
    VisitAabb(origin - glm::vec3(radius), origin + glm::vec3(radius), visit);
    // With no room left the sweep could add nothing.
    if (count == out.size()) return count;

    AllSweeps callback(filter, out.subspan(0), count, maxDistance);
    // The sweep's tally starts at the overlaps already written: after 3 of them it begins at 3, so
    // they stay part of the result.
    callback.hits.count = count;
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * maxDistance));
    _world->convexSweepTest(&sphere, from, to, callback, 0.f);
    return callback.hits.Finish();
}

// Writes the bodies touching the sphere in the order the trees yield them, not by distance. A
// result equal to out.size() may mean that more bodies overlap than fitted.
std::size_t PhysicsWorld::OverlapSphere(glm::vec3 centre, float radius, LayerMask mask,
                                        QueryTriggers triggers, std::span<BodyId> out) {
    if (out.empty()) return 0;
    if (!(radius > 0.f) || !std::isfinite(radius) || !IsFinite(centre)) {
        Log::Error("PhysicsWorld::OverlapSphere: radius must be positive and finite");
        return 0;
    }
    QueryFilter filter{mask, triggers == QueryTriggers::Collide, nullptr};
    // The returned shape is not needed here, but the call is: ContactTest takes no shape, and
    // works with the probe prepared in _scratch.
    _scratch->SphereProbe(radius, centre);
    std::size_t count = 0;
    auto visit = [&](btBroadphaseProxy* proxy) {
        if (count == out.size() || !filter.Accepts(proxy)) return;
        auto* object = const_cast<btCollisionObject*>(ObjectOf(proxy));
        ShapeGeometry::Posed posed;
        if (PosedOf(object, posed)) {
            if (ShapeGeometry::OverlapsSphere(posed, centre, radius)) out[count++] = IdOf(object);
            // The closed form has settled this pair either way, so a miss must not go on to the
            // contact test.
            return;
        }
        Touching touching;
        _scratch->ContactTest(*_world, object, touching);
        if (touching.touching) out[count++] = IdOf(object);
    };
    VisitAabb(centre - glm::vec3(radius), centre + glm::vec3(radius), visit);
    return count;
}

// Sweeps the body's shape from from to to and reports the first obstacle. The body's own position
// plays no part, only its rotation, which stays fixed along the way. Triggers are ignored and the
// body itself is left out.
bool PhysicsWorld::SweepBody(BodyId id, glm::vec3 from, glm::vec3 to, SweepHit& out) {
    Body* body = Find(id);
    if (!body || !body->enabled) return false;
    btCollisionObject* object = body->object.get();
    // Bullet's sweeps accept convex shapes only, and the cast below relies on this check. A
    // compound shape fails it.
    if (!object->getCollisionShape()->isConvex()) {
        Log::Error("PhysicsWorld::SweepBody: the body's shape is not convex");
        return false;
    }
    if (!IsFinite(from) || !IsFinite(to)) return false;
    auto* shape = static_cast<const btConvexShape*>(object->getCollisionShape());
    btQuaternion rotation = object->getWorldTransform().getRotation();
    btTransform start(rotation, ToBt(from)), end(rotation, ToBt(to));
    QueryFilter filter{_collisionMatrix[body->layer], false, object};
    ClosestSweep callback(start.getOrigin(), end.getOrigin(), filter);
    ShapeGeometry::Posed self;
    // SweepCapsule moves a segment with a radius around it, a form a box does not have, so boxes
    // take the other branch.
    if (PosedOf(shape, start, self) && self.kind != ShapeGeometry::Kind::Box) {
        // A capsule or sphere (every character): the pairs with simple shapes in closed form.
        const glm::vec3 axis = self.axes[1] * self.halfHeight;
        const glm::vec3 move = to - from;
        btVector3 min0, max0, min1, max1;
        shape->getAabb(start, min0, max0);
        shape->getAabb(end, min1, max1);
        // As the rotation is fixed and the path straight, the union of the first and last boxes
        // covers every position between. A box spanning -0.5 to 0.5 on x, moved by 4, gives -0.5
        // to 4.5.
        min0.setMin(min1);
        max0.setMax(max1);
        auto visit = [&](btBroadphaseProxy* proxy) {
            if (!filter.Accepts(proxy)) return;
            auto* other = const_cast<btCollisionObject*>(ObjectOf(proxy));
            ShapeGeometry::Posed posed;
            bool exact = PosedOf(other, posed);
            if (exact) {
                float fraction = 0.f;
                glm::vec3 normal, point;
                const bool hit =
                    ShapeGeometry::SweepCapsule(posed, from - axis, from + axis, self.radius, move,
                                                fraction, normal, point, exact);
                // SweepCapsule may have cleared exact, meaning it could not decide. The pair then
                // falls through to Bullet's own sweep below instead of counting as a miss.
                if (exact) {
                    // Closed-form and Bullet results compete in the same callback, both as
                    // fractions of the same move. Only a strictly nearer hit replaces the current
                    // one, so the order of candidates does not affect the distance found.
                    if (hit && fraction < callback.m_closestHitFraction) {
                        callback.m_closestHitFraction = fraction;
                        callback.m_hitCollisionObject = other;
                        callback.m_hitNormalWorld = ToBt(normal);
                        callback.m_hitPointWorld = ToBt(point);
                    }
                    return;
                }
            }
            btCollisionWorld::objectQuerySingle(shape, start, end, other,
                                                other->getCollisionShape(),
                                                other->getWorldTransform(), callback, 0.f);
        };
        VisitAabb(ToGlm(min0), ToGlm(max0), visit);
    } else {
        _world->convexSweepTest(shape, start, end, callback, 0.f);
    }
    if (!callback.hasHit()) return false;
    out.body = IdOf(callback.m_hitCollisionObject);
    out.userId = UserIdOf(callback.m_hitCollisionObject);
    out.point = ToGlm(callback.m_hitPointWorld);
    out.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    // The fraction refers to the whole move: 0.5 of a move 3 long is a distance of 1.5.
    out.distance = callback.m_closestHitFraction * glm::length(to - from);
    return true;
}

// Gives the offset that would take the body, placed at position, out of its deepest overlap.
// Nothing is moved: the caller applies the offset. Since one contact decides it, a body wedged
// between two others may need a further call from the new position.
glm::vec3 PhysicsWorld::ComputeDepenetration(BodyId id, glm::vec3 position) {
    Body* body = Find(id);
    if (!body || !body->enabled || !IsFinite(position)) return glm::vec3(0.f);
    btCollisionObject* object = body->object.get();
    btCollisionObject& probe = _scratch->probe;
    // The probe borrows the body's shape so that it can be tested at position while the real
    // object stays where it is.
    probe.setCollisionShape(object->getCollisionShape());
    btTransform transform(object->getWorldTransform().getRotation(), ToBt(position));
    probe.setWorldTransform(transform);
    btVector3 min, max;
    object->getCollisionShape()->getAabb(transform, min, max);
    QueryFilter filter{_collisionMatrix[body->layer], false, object};
    Deepest deepest(&probe);
    ShapeGeometry::Posed self;
    const bool rounded = PosedOf(probe.getCollisionShape(), transform, self) &&
                         self.kind != ShapeGeometry::Kind::Box;
    const glm::vec3 axis = self.axes[1] * self.halfHeight;
    auto visit = [&](btBroadphaseProxy* proxy) {
        if (!filter.Accepts(proxy)) return;
        auto* other = const_cast<btCollisionObject*>(ObjectOf(proxy));
        ShapeGeometry::Posed posed;
        if (rounded && PosedOf(other, posed)) {
            glm::vec3 onSegment, onCore;
            const float distance = ShapeGeometry::SegmentToCore(posed, position - axis,
                                                                position + axis, onSegment, onCore);
            // Cores that meet have no direction out; Bullet's penetration solver finds one.
            if (distance > 1e-6f) {
                // A negative gap is an overlap. Cores 0.7 apart with radii 0.4 and 0.5 give -0.2,
                // and the lowest gap over all candidates is kept.
                const float gap = distance - self.radius - ShapeGeometry::CoreRadius(posed);
                if (gap < deepest.depth) {
                    deepest.depth = gap;
                    // A unit vector from the other core towards this one, the shortest way apart.
                    deepest.push = ToBt((onSegment - onCore) / distance);
                }
                return;
            }
        }
        // Reached by pairs without a closed form as well as by cores that meet. The result lands
        // in the same deepest, so it competes with the gaps above.
        _scratch->ContactTest(*_world, other, deepest);
    };
    VisitAabb(ToGlm(min), ToGlm(max), visit);
    // The depth is negative in an overlap, so it is negated to give a length: -0.2 becomes a step
    // of 0.2 along push.
    return ToGlm(deepest.push * -deepest.depth);
}

}  // namespace islands
