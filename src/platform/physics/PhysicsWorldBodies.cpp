/*
 * Keeps bodies in reusable slots and gives out handles that pair a slot's index with its
 * generation, so a handle to a destroyed body stops matching. Creation builds the Bullet object
 * and puts it in the world if wanted. Enabling, disabling and destroying go through the same add
 * and remove pair, which must stay balanced because it also keeps the dynamic body count that Step
 * reads. Pose changes first try a shortcut for static bodies that needs only copies held in the
 * slot, then fall back to a full bounds update. Velocity and force calls look up a dynamic body,
 * change it and wake it.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/base/Log.h"
#include "platform/physics/BulletBridge.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

// The world's bodies: their slots and handles, their place in the broadphase, poses, velocities
// and forces.

namespace islands {

using namespace bullet;

namespace {

// Slack around a moved static body's bounds in the broadphase tree, so the small moves static
// things make (a swaying post, a door nudged) are absorbed without touching the tree.
constexpr float StaticSlack = 0.1f;

}  // namespace

// All checks come before a slot is claimed, so a refused description leaves no half-made body
// behind. The shape's use is counted before the Bullet object is built, since that object only
// points at the shape.
BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
    if (desc.layer >= LayerCount) {
        Log::Error("PhysicsWorld::CreateBody: layer {} is out of 0..31", desc.layer);
        return {};
    }
    if (!IsFinite(desc.position)) {
        Log::Error("PhysicsWorld::CreateBody: position must be finite");
        return {};
    }
    bool dynamic = desc.kind == BodyKind::Dynamic;
    // Written as a negated test so that a NaN mass, which fails every comparison, is refused along
    // with zero and negative ones.
    if (dynamic && !(desc.mass > 0.f && std::isfinite(desc.mass))) {
        Log::Error("PhysicsWorld::CreateBody: a dynamic body needs a positive mass");
        return {};
    }
    ShapeId shapeId = desc.shape;
    if (shapeId.IsValid()) {
        if (!IsShapeAlive(shapeId) || _shapes[shapeId.index].released) {
            Log::Error("PhysicsWorld::CreateBody: the shape was released");
            return {};
        }
        // This use belongs to the body and is given back by UnuseShape in DestroyBody.
        ++_shapes[shapeId.index].users;
    } else {
        shapeId = CreateShape(desc.shapeDesc);
        if (!shapeId.IsValid()) return {};
        // Marked as released, the private shape is also refused by the check above if another body
        // asks for it by id.
        _shapes[shapeId.index].released = true;  // the body holds the only reference
    }
    btCollisionShape* shape = _shapes[shapeId.index].shape.get();
    btTransform transform = MakeTransform(desc.position, desc.rotation);

    std::unique_ptr<btCollisionObject> object;
    if (desc.kind == BodyKind::Static || desc.kind == BodyKind::Trigger) {
        // Neither is ever simulated, and a plain collision object is a third of a rigid body's
        // size: islands are mostly static colliders, and queries walk them.
        object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape);
        object->setWorldTransform(transform);
        object->setInterpolationWorldTransform(transform);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (desc.kind == BodyKind::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        object->setCollisionFlags(flags);
    } else {
        float mass = dynamic ? desc.mass : 0.f;
        btVector3 inertia(0, 0, 0);
        if (dynamic) shape->calculateLocalInertia(mass, inertia);
        // No motion state is given, so the object's world transform is the one place a pose is
        // written to and read from.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = transform;
        auto body = std::make_unique<btRigidBody>(info);
        if (desc.kind == BodyKind::Kinematic) {
            // A mass of zero alone would make the body static to Bullet; the kinematic flag is
            // what lets Step find it and save its pose.
            body->setCollisionFlags(body->getCollisionFlags() |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
            // Bullet skips sleeping bodies when it works out kinematic velocities, so this one
            // must not be allowed to fall asleep.
            body->setActivationState(DISABLE_DEACTIVATION);
        }
        if (dynamic && !desc.useGravity) {
            // The flag keeps Bullet from writing the world's gravity into the body when it is
            // added or when the world's gravity changes.
            body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body->setGravity(btVector3(0, 0, 0));
        }
        object = std::move(body);
    }

    std::uint32_t index;
    // Freed slots are reused, last freed first. The reference to the slot is taken only
    // afterwards, because growing _bodies can move every Body.
    if (!_freeBodies.empty()) {
        index = _freeBodies.back();
        _freeBodies.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_bodies.size());
        _bodies.emplace_back();
    }
    Body& body = _bodies[index];
    body.object = std::move(object);
    body.shape = shapeId;
    body.userId = desc.userId;
    body.layer = desc.layer;
    body.triggerMask = desc.triggerMask;
    body.kind = desc.kind;
    body.alive = true;
    // A reused slot still holds its last body's values. The bounds copies need no reset, as
    // nothing reads them while boundsKnown is false.
    body.enabled = false;
    body.wasActive = false;
    body.boundsKnown = false;
    // The Bullet object carries its slot, kind and generation, so code that is handed only the
    // object can get back to the body, as CollectActiveBodies does with the index.
    body.object->setUserIndex(static_cast<int>(index));
    body.object->setUserIndex2(static_cast<int>(desc.kind));
    body.object->setUserIndex3(static_cast<int>(body.generation));
    body.object->setUserPointer(reinterpret_cast<void*>(static_cast<std::uintptr_t>(desc.userId)));
    ++_liveBodies;
    if (desc.enabled) {
        AddToWorld(body);
        body.enabled = true;
    }
    return {index, body.generation};
}

// The overlaps of the last step stay in _previousPairs with their user ids, which is how the next
// step can still report Exit for a body that is gone.
void PhysicsWorld::DestroyBody(BodyId id) {
    Body* body = Find(id);
    if (!body) return;
    if (body->enabled) RemoveFromWorld(*body);
    // The object goes before its shape's use is returned, since it points at the shape and this
    // may have been the last use.
    body->object.reset();
    UnuseShape(body->shape);
    body->alive = false;
    body->enabled = false;
    // Makes every handle given out for this body stale. Generation 0 is skipped on wrap-around:
    // 4294967295 goes to 1, so no live body ever has 0.
    if (++body->generation == 0) body->generation = 1;
    _freeBodies.push_back(id.index);
    --_liveBodies;
}

bool PhysicsWorld::IsAlive(BodyId id) const {
    return Find(id) != nullptr;
}

// With slot 5 at generation 1, destroying the body makes it 2, and the old handle {5, 1} finds
// nothing even once the slot is in use again. The pointer holds only until CreateBody next grows
// _bodies.
PhysicsWorld::Body* PhysicsWorld::Find(BodyId id) {
    if (id.index >= _bodies.size()) return nullptr;
    Body& body = _bodies[id.index];
    return body.alive && body.generation == id.generation ? &body : nullptr;
}

const PhysicsWorld::Body* PhysicsWorld::Find(BodyId id) const {
    return const_cast<PhysicsWorld*>(this)->Find(id);
}

// A stale handle returns null quietly; only a live body of the wrong kind is logged, under the
// caller's name given in what.
PhysicsWorld::Body* PhysicsWorld::FindDynamic(BodyId id, const char* what) {
    Body* body = Find(id);
    if (body && body->kind != BodyKind::Dynamic) {
        Log::Error("PhysicsWorld::{}: the body is not dynamic", what);
        return nullptr;
    }
    return body;
}

const PhysicsWorld::Body* PhysicsWorld::FindDynamic(BodyId id, const char* what) const {
    return const_cast<PhysicsWorld*>(this)->FindDynamic(id, what);
}

// Leaves body.enabled to the caller. Group and mask are fixed at insertion, so a later change to
// the layer matrix reaches a body only by taking it out and adding it again, as SetLayersCollide
// does.
void PhysicsWorld::AddToWorld(Body& body) {
    ++_addedSinceRebuild;
    int group = static_cast<int>(LayerBit(body.layer));
    int mask = static_cast<int>(body.kind == BodyKind::Trigger ? body.triggerMask
                                                               : _collisionMatrix[body.layer]);
    btCollisionObject* object = body.object.get();
    if (auto* rigid = btRigidBody::upcast(object)) {
        _world->addRigidBody(rigid, group, mask);
        if (body.kind == BodyKind::Dynamic) {
            // A body disabled while asleep would otherwise come back asleep and hang where it is,
            // even with nothing under it.
            rigid->activate(true);
            // While this count is zero, Step runs collision detection alone and skips the solver.
            ++_enabledDynamic;
        }
        return;
    }
    // Static bodies and triggers never move by themselves, so they stay out of the world's
    // object list, which every step walks whole: only the broadphase knows them, and pairs and
    // queries reach them through it. An island's thousands of static colliders then cost a
    // step nothing.
    btVector3 min, max;
    BoundsOf(object, false, min, max);
    object->setBroadphaseHandle(
        _broadphase->createProxy(min, max, object->getCollisionShape()->getShapeType(), object,
                                 group, mask, _dispatcher.get()));
    if (body.kind == BodyKind::Static) {
        // Bullet tests a pair only if one side is active. Asleep, a static body adds no work once
        // whatever rests on it has gone to sleep too.
        object->forceActivationState(ISLAND_SLEEPING);
    } else {
        // Awake for its first step so it sees sleeping bodies it was placed around.
        object->forceActivationState(ACTIVE_TAG);
        // Queued so that Step puts it back to sleep after that one step.
        _movedTriggers.push_back(object);
    }
}

// Undoes AddToWorld and, like it, leaves body.enabled to the caller. The bounds copies are dropped
// because the proxy they point to is about to be destroyed.
void PhysicsWorld::RemoveFromWorld(Body& body) {
    body.boundsKnown = false;
    btCollisionObject* object = body.object.get();
    if (auto* rigid = btRigidBody::upcast(object)) {
        _world->removeRigidBody(rigid);
        if (body.kind == BodyKind::Dynamic) --_enabledDynamic;
    } else if (btBroadphaseProxy* proxy = object->getBroadphaseHandle()) {
        // Cleaning the pairs frees their contact manifolds, which hold pointers to this object.
        _broadphase->getOverlappingPairCache()->cleanProxyFromPairs(proxy, _dispatcher.get());
        _broadphase->destroyProxy(proxy, _dispatcher.get());
        object->setBroadphaseHandle(nullptr);
        // Step touches every trigger in this list, so one that leaves before the step must not
        // stay in it.
        if (body.kind == BodyKind::Trigger) std::erase(_movedTriggers, object);
    }
    body.wasActive = false;
}

// Expects a body that is in the world, with its new transform already set. Rigid bodies go through
// the world, triggers through the broadphase, and a static body in the static tree is handled here
// by hand.
bool PhysicsWorld::UpdateBounds(Body& body) {
    btCollisionObject* object = body.object.get();
    if (body.kind != BodyKind::Static && body.kind != BodyKind::Trigger) {
        _world->updateSingleAabb(object);
        return false;
    }
    auto* proxy = static_cast<btDbvtProxy*>(object->getBroadphaseHandle());
    btVector3 min, max;
    BoundsOf(object, true, min, max);
    // STAGECOUNT marks a proxy whose leaf is in the static tree, m_sets[1]. A static body still in
    // the tree of moving ones takes the ordinary update.
    if (body.kind == BodyKind::Trigger || proxy->stage != btDbvtBroadphase::STAGECOUNT) {
        _broadphase->setAabb(proxy, min, max, _dispatcher.get());
        return false;
    }
    // The broadphase would move a moved static body into its tree of moving ones, where every
    // step pairs it against all the rest. It stays in the static tree instead: moving bodies
    // still meet it there, as they meet every static body.
    btDbvtVolume volume = btDbvtVolume::FromMM(min, max);
    // The leaf is refitted only when the body leaves it, and then with slack: bounds of 0 to 1 on
    // an axis are stored as -0.1 to 1.1, so the next small moves change nothing in the tree.
    if (!proxy->leaf->volume.Contain(volume)) {
        _broadphase->m_sets[1].update(proxy->leaf, volume, StaticSlack);
        _broadphase->m_needcleanup = true;  // pairs it left behind go at the next step
    }
    // The proxy gets the exact bounds, while the leaf may keep wider ones.
    proxy->m_aabbMin = min;
    proxy->m_aabbMax = max;
    const glm::vec3 origin = ToGlm(object->getWorldTransform().getOrigin());
    body.proxy = proxy;
    body.boundsBelow = ToGlm(min) - origin;
    body.boundsAbove = ToGlm(max) - origin;
    body.treeMin = ToGlm(proxy->leaf->volume.Mins());
    body.treeMax = ToGlm(proxy->leaf->volume.Maxs());
    return true;
}

bool PhysicsWorld::MoveWithinTree(Body& body, glm::vec3 position, glm::quat rotation) {
    // The offsets hold for one rotation only. The comparison is exact, so even the same rotation
    // with its signs flipped takes the full way.
    if (!body.boundsKnown || rotation != body.boundsRotation) return false;
    // Say the origin was at x = 10 with offsets -0.5 and 0.5, and the leaf spans 9.4 to 10.6. A
    // move to 10.05 gives 9.55 to 10.55 and stays inside; a move to 10.2 reaches 10.7 and is
    // turned down.
    const glm::vec3 min = position + body.boundsBelow;
    const glm::vec3 max = position + body.boundsAbove;
    if (glm::any(glm::lessThan(min, body.treeMin)) || glm::any(glm::greaterThan(max, body.treeMax)))
        return false;
    // Only the origins change, and nothing here reads Bullet's objects: stores alone, which
    // need not wait for those lines to arrive. (The object's revision counts changes of its
    // contact properties, which a move leaves alone.)
    btCollisionObject* object = body.object.get();
    object->getWorldTransform().setOrigin(ToBt(position));
    object->getInterpolationWorldTransform().setOrigin(ToBt(position));
    body.proxy->m_aabbMin = ToBt(min);
    body.proxy->m_aabbMax = ToBt(max);
    return true;
}

// Asking for the state the body already has succeeds without doing anything, which keeps a body
// from being added twice. A disabled body keeps its slot, handle and pose.
bool PhysicsWorld::SetEnabled(BodyId id, bool enabled) {
    Body* body = Find(id);
    if (!body) return false;
    if (body->enabled == enabled) return true;
    if (enabled) {
        AddToWorld(*body);
    } else {
        RemoveFromWorld(*body);
    }
    body->enabled = enabled;
    return true;
}

bool PhysicsWorld::IsEnabled(BodyId id) const {
    const Body* body = Find(id);
    return body && body->enabled;
}

// The transform is written before UpdateBounds, which computes the bounds from it. A disabled body
// just stores the pose, and its bounds are taken when it is added.
bool PhysicsWorld::SetPose(BodyId id, glm::vec3 position, glm::quat rotation) {
    Body* body = Find(id);
    if (!body) return false;
    if (!IsFinite(position)) {
        Log::Error("PhysicsWorld::SetPose: position must be finite");
        return false;
    }
    const bool staticInWorld = body->kind == BodyKind::Static && body->enabled;
    if (staticInWorld && MoveWithinTree(*body, position, rotation)) return true;
    btCollisionObject* object = body->object.get();
    btTransform transform = MakeTransform(position, rotation);
    object->setWorldTransform(transform);
    switch (body->kind) {
        case BodyKind::Dynamic:
            // Both transforms jump together, so the teleport is not left standing as a difference
            // between them.
            object->setInterpolationWorldTransform(transform);
            if (body->enabled) object->activate(true);
            break;
        case BodyKind::Static:
            object->setInterpolationWorldTransform(transform);
            break;
        // The interpolation transform is left at the last step's pose on purpose, as the velocity
        // comes from the gap between the two: 0.1 m in a step of 0.02 s gives 5 m/s.
        case BodyKind::Kinematic:
            break;  // the step derives its velocity from the move, so it pushes what it meets
        case BodyKind::Trigger:
            // Awake for one step so overlaps with sleeping bodies are rechecked at the new pose.
            if (body->enabled && object->getActivationState() != ACTIVE_TAG) {
                // ACTIVE_TAG doubles as the sign that the trigger is already queued, so several
                // moves before one step add it to the list once.
                object->forceActivationState(ACTIVE_TAG);
                _movedTriggers.push_back(object);
            }
            break;
    }
    // The old copies no longer fit the new pose. They count again only if UpdateBounds has just
    // refreshed them for a static body in the static tree.
    body->boundsKnown = false;
    if (body->enabled && UpdateBounds(*body) && staticInWorld) {
        body->boundsKnown = true;
        body->boundsRotation = rotation;
    }
    return true;
}

bool PhysicsWorld::GetPose(BodyId id, glm::vec3& position, glm::quat& rotation) const {
    const Body* body = Find(id);
    if (!body) return false;
    const btTransform& transform = body->object->getWorldTransform();
    position = ToGlm(transform.getOrigin());
    // Rebuilt from Bullet's matrix, so it can differ in rounding or sign from the quaternion
    // pushed in.
    rotation = ToGlm(transform.getRotation());
    return true;
}

bool PhysicsWorld::GetUserId(BodyId id, std::uint64_t& userId) const {
    const Body* body = Find(id);
    if (!body) return false;
    userId = body->userId;
    return true;
}

bool PhysicsWorld::GetKind(BodyId id, BodyKind& kind) const {
    const Body* body = Find(id);
    if (!body) return false;
    kind = body->kind;
    return true;
}

// A disabled body accepts the velocity too and has it when it comes back; it is woken only while
// in the world. A velocity that is not finite is refused without a log entry.
bool PhysicsWorld::SetLinearVelocity(BodyId id, glm::vec3 velocity) {
    Body* body = FindDynamic(id, "SetLinearVelocity");
    if (!body || !IsFinite(velocity)) return false;
    auto* rigid = btRigidBody::upcast(body->object.get());
    rigid->setLinearVelocity(ToBt(velocity));
    if (body->enabled) rigid->activate(true);
    return true;
}

glm::vec3 PhysicsWorld::GetLinearVelocity(BodyId id) const {
    const Body* body = FindDynamic(id, "GetLinearVelocity");
    if (!body) return glm::vec3(0.f);
    return ToGlm(btRigidBody::upcast(body->object.get())->getLinearVelocity());
}

bool PhysicsWorld::SetAngularVelocity(BodyId id, glm::vec3 velocity) {
    Body* body = FindDynamic(id, "SetAngularVelocity");
    if (!body || !IsFinite(velocity)) return false;
    auto* rigid = btRigidBody::upcast(body->object.get());
    rigid->setAngularVelocity(ToBt(velocity));
    if (body->enabled) rigid->activate(true);
    return true;
}

glm::vec3 PhysicsWorld::GetAngularVelocity(BodyId id) const {
    const Body* body = FindDynamic(id, "GetAngularVelocity");
    if (!body) return glm::vec3(0.f);
    return ToGlm(btRigidBody::upcast(body->object.get())->getAngularVelocity());
}

bool PhysicsWorld::SetGravityEnabled(BodyId id, bool enabled) {
    Body* body = FindDynamic(id, "SetGravityEnabled");
    if (!body) return false;
    auto* rigid = btRigidBody::upcast(body->object.get());
    int flags = rigid->getFlags();
    // The flag decides whether later changes of the world's gravity reach the body, while the next
    // line sets the gravity it has now; both are needed.
    rigid->setFlags(enabled ? flags & ~BT_DISABLE_WORLD_GRAVITY : flags | BT_DISABLE_WORLD_GRAVITY);
    rigid->setGravity(enabled ? _world->getGravity() : btVector3(0, 0, 0));
    // A sleeping body would not notice the change and would stay where it is.
    if (body->enabled) rigid->activate(true);
    return true;
}

bool PhysicsWorld::AddForce(BodyId id, glm::vec3 force) {
    Body* body = FindDynamic(id, "AddForce");
    // Forces on a body out of the world would pile up until it came back.
    if (!body || !body->enabled || !IsFinite(force)) return false;
    auto* rigid = btRigidBody::upcast(body->object.get());
    // Forces from several calls add up until the step uses them, and their effect depends on the
    // step's length: 10 N on 2 kg for 0.02 s adds 0.1 m/s.
    rigid->applyCentralForce(ToBt(force));
    rigid->activate(true);
    return true;
}

bool PhysicsWorld::AddImpulse(BodyId id, glm::vec3 impulse) {
    Body* body = FindDynamic(id, "AddImpulse");
    if (!body || !body->enabled || !IsFinite(impulse)) return false;
    auto* rigid = btRigidBody::upcast(body->object.get());
    // Changes the velocity at once, whatever the step's length: 10 N s on 2 kg adds 5 m/s.
    rigid->applyCentralImpulse(ToBt(impulse));
    rigid->activate(true);
    return true;
}

// Strength comes from the distance to the real centre, direction from the lowered one. With force
// 100, radius 4, centre at the origin, modifier 4 and a body at (3, 0, 0), the strength is 100 *
// (1 - 3/4) = 25, the direction (3, 4, 0) / 5, and the force (15, 20, 0).
bool PhysicsWorld::AddExplosionForce(BodyId id, float force, glm::vec3 centre, float radius,
                                     float upwardsModifier) {
    Body* body = FindDynamic(id, "AddExplosionForce");
    if (!body || !body->enabled) return false;
    if (!(radius > 0.f) || !IsFinite(centre) || !std::isfinite(force) ||
        !std::isfinite(upwardsModifier)) {
        Log::Error("PhysicsWorld::AddExplosionForce: needs a positive radius and finite values");
        return false;
    }
    auto* rigid = btRigidBody::upcast(body->object.get());
    glm::vec3 position = ToGlm(rigid->getCenterOfMassPosition());
    float distance = glm::length(position - centre);
    // Being out of reach is no failure: the call succeeds, and the body is neither pushed nor
    // woken.
    if (distance >= radius) return true;
    glm::vec3 from = centre - glm::vec3(0.f, upwardsModifier, 0.f);
    glm::vec3 away = position - from;
    float length = glm::length(away);
    // A body right at the point it is pushed from has no direction of its own, so it goes straight
    // up instead of dividing by zero.
    glm::vec3 direction = length > 1e-6f ? away / length : glm::vec3(0.f, 1.f, 0.f);
    rigid->applyCentralForce(ToBt(direction * (force * (1.f - distance / radius))));
    rigid->activate(true);
    return true;
}

}  // namespace islands
