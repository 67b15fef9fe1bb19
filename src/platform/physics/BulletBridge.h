#pragma once

// What the physics world's sources share about Bullet: conversions, the ids a collision object
// carries and the simple posed shapes the queries solve in closed form. Only the world's own
// sources include it: the rest of the game never sees Bullet.

#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/ShapeGeometry.h"

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <cstdint>

namespace islands::bullet {

// The user id rides in the collision object's user pointer so hits and events need no lookup.
static_assert(sizeof(void*) >= sizeof(std::uint64_t));

// The bounds Bullet gives a body: its shape's as it comes in, widened by the contact threshold
// once it moves.
inline void BoundsOf(const btCollisionObject* object, bool moved, btVector3& min, btVector3& max) {
    object->getCollisionShape()->getAabb(object->getWorldTransform(), min, max);
    if (!moved) return;
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    min -= threshold;
    max += threshold;
}

inline btVector3 ToBt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

inline bool IsFinite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

inline btTransform MakeTransform(glm::vec3 position, glm::quat rotation) {
    glm::quat q = glm::length(rotation) > 1e-6f ? glm::normalize(rotation) : glm::quat(1, 0, 0, 0);
    return btTransform(ToBt(q), ToBt(position));
}

inline BodyKind KindOf(const btCollisionObject* object) {
    return static_cast<BodyKind>(object->getUserIndex2());
}
inline bool IsTrigger(const btCollisionObject* object) {
    return (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}
inline BodyId IdOf(const btCollisionObject* object) {
    return {static_cast<std::uint32_t>(object->getUserIndex()),
            static_cast<std::uint32_t>(object->getUserIndex3())};
}
inline std::uint64_t UserIdOf(const btCollisionObject* object) {
    return reinterpret_cast<std::uintptr_t>(object->getUserPointer());
}
inline std::uint64_t KeyOf(BodyId id) {
    return std::uint64_t{id.index} << 32 | id.generation;
}
inline BodyId IdOfKey(std::uint64_t key) {
    return {static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key)};
}

inline const btCollisionObject* ObjectOf(const btBroadphaseProxy* proxy) {
    return static_cast<const btCollisionObject*>(proxy->m_clientObject);
}

// The body as a simple posed shape, when it is one (boxes, spheres, capsules along Y).
inline bool PosedOf(const btCollisionShape* shape, const btTransform& transform,
                    ShapeGeometry::Posed& out) {
    const btVector3& scaling = shape->getLocalScaling();
    if (scaling.x() != 1.f || scaling.y() != 1.f || scaling.z() != 1.f) return false;
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            out.kind = ShapeGeometry::Kind::Box;
            out.halfExtents =
                ToGlm(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin());
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            out.kind = ShapeGeometry::Kind::Sphere;
            out.radius = static_cast<const btSphereShape*>(shape)->getRadius();
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* capsule = static_cast<const btCapsuleShape*>(shape);
            if (capsule->getUpAxis() != 1) return false;
            out.kind = ShapeGeometry::Kind::Capsule;
            out.radius = capsule->getRadius();
            out.halfHeight = capsule->getHalfHeight();
            break;
        }
        default:
            return false;
    }
    out.centre = ToGlm(transform.getOrigin());
    const btMatrix3x3& basis = transform.getBasis();
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) out.axes[c][r] = basis[r][c];
    }
    return true;
}

inline bool PosedOf(const btCollisionObject* object, ShapeGeometry::Posed& out) {
    return PosedOf(object->getCollisionShape(), object->getWorldTransform(), out);
}

}  // namespace islands::bullet
