#include "platform/physics/PhysicsWorld.h"

#include "platform/base/Log.h"
#include "platform/physics/BulletBridge.h"
#include "platform/physics/PhysicsQueryCallbacks.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

// The world itself: its Bullet parts, the step, the layer matrix and what a step reports
// (trigger events, the bodies it moved). Shapes, bodies and queries have sources of their own.

namespace islands {

using namespace bullet;

namespace {

// Slack around a moving body's bounds in the broadphase tree. Each time a body leaves its slack
// the tree is updated and searched for its new pairs; Bullet's 5 cm is left every frame or two
// by a walking creature, and a pack of them then spends most of its physics there.
constexpr float MovingSlack = 0.3f;

}  // namespace

// Decides which broadphase pairs exist at all: layer pairs off in the matrix make none, triggers
// pair only with moving bodies of the layers in their mask, and static or kinematic bodies never
// pair with each other (nothing would come of it).
class PhysicsWorld::LayerFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // Every pair let through below has a layer of one in the other's mask, and the proxies'
        // own fields tell that without reaching the bodies behind them. A pack of creatures,
        // whose layer is off against itself, then meets itself at the cost of two ands a pair.
        if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 &&
            (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0)
            return false;
        BodyKind k0 = KindOf(ObjectOf(p0));
        BodyKind k1 = KindOf(ObjectOf(p1));
        if (k0 == BodyKind::Trigger || k1 == BodyKind::Trigger) {
            if (k0 == k1) return false;
            if (k0 == BodyKind::Trigger) {
                return k1 != BodyKind::Static &&
                       (p0->m_collisionFilterMask & p1->m_collisionFilterGroup) != 0;
            }
            return k0 != BodyKind::Static &&
                   (p1->m_collisionFilterMask & p0->m_collisionFilterGroup) != 0;
        }
        if (k0 != BodyKind::Dynamic && k1 != BodyKind::Dynamic) return false;
        return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0;
    }
};

PhysicsWorld::PhysicsWorld()
    : _configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _world(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(),
                                                       _solver.get(), _configuration.get())),
      _filter(std::make_unique<LayerFilter>()),
      _scratch(std::make_unique<Scratch>()) {
    gDbvtMargin = MovingSlack;  // Bullet reads it from a global: one value for every world
    _collisionMatrix.fill(AllLayers);
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
    // Sleeping and static bodies keep their broadphase bounds; SetPose refreshes them itself.
    _world->setForceUpdateAllAabbs(false);
    _world->setGravity(btVector3(0.f, -9.81f, 0.f));
}

PhysicsWorld::~PhysicsWorld() {
    for (Body& body : _bodies) {
        if (body.alive && body.enabled) RemoveFromWorld(body);
    }
    _bodies.clear();
    _shapes.clear();
}

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0.f) || !std::isfinite(dt)) {
        Log::Error("PhysicsWorld::Step: dt must be positive, got {}", dt);
        return;
    }
    // Bodies inserted one by one leave a lopsided tree that every query then pays for; after a
    // level (or a big piece of one) comes in, rebuild it once.
    if (_addedSinceRebuild >= std::max<std::size_t>(64, _liveBodies / 8)) OptimizeBroadphase();
    ForgetTriggerContacts();
    if (_enabledDynamic > 0) {
        _world->stepSimulation(dt, 0);
    } else {
        // Nothing to simulate: only the contacts (triggers) are wanted, not the solver's passes.
        // Kinematic bodies still note this step's pose, or the first simulated step after would
        // take all their movement since as one step's velocity.
        // (The world holds only kinematic and dynamic bodies, so walking it is cheap.)
        const btCollisionObjectArray& moving = _world->getCollisionObjectArray();
        for (int i = 0; i < moving.size(); ++i) {
            if (auto* rigid = btRigidBody::upcast(moving[i]); rigid && rigid->isKinematicObject()) {
                rigid->saveKinematicState(dt);
            }
        }
        _world->performDiscreteCollisionDetection();
    }
    for (btCollisionObject* trigger : _movedTriggers) {
        trigger->forceActivationState(ISLAND_SLEEPING);
    }
    _movedTriggers.clear();
    UpdateTriggerEvents();
    CollectActiveBodies();
}

void PhysicsWorld::OptimizeBroadphase() {
    // New proxies only reach the static tree (by plain insertion) after a couple of broadphase
    // passes; run those first so the rebuild covers where the static bodies end up.
    for (int i = 0; i < btDbvtBroadphase::STAGECOUNT; ++i) {
        _broadphase->calculateOverlappingPairs(_dispatcher.get());
    }
    _broadphase->optimize();
    _addedSinceRebuild = 0;
}

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
    if (!IsFinite(gravity)) {
        Log::Error("PhysicsWorld::SetGravity: gravity must be finite");
        return;
    }
    _world->setGravity(ToBt(gravity));
}

glm::vec3 PhysicsWorld::GetGravity() const {
    return ToGlm(_world->getGravity());
}

void PhysicsWorld::SetLayersCollide(std::uint32_t a, std::uint32_t b, bool collide) {
    if (a >= LayerCount || b >= LayerCount) {
        Log::Error("PhysicsWorld::SetLayersCollide: layers are 0..31, got {} and {}", a, b);
        return;
    }
    if (LayersCollide(a, b) == collide) return;
    if (collide) {
        _collisionMatrix[a] |= LayerBit(b);
        _collisionMatrix[b] |= LayerBit(a);
    } else {
        _collisionMatrix[a] &= ~LayerBit(b);
        _collisionMatrix[b] &= ~LayerBit(a);
    }
    // Pairs already in the broadphase keep existing until their bounds separate, so the
    // affected bodies go out and back in. Matrix edits happen at load time, not per frame.
    for (Body& body : _bodies) {
        if (!body.alive || !body.enabled || body.kind == BodyKind::Trigger) continue;
        if (body.layer != a && body.layer != b) continue;
        RemoveFromWorld(body);
        AddToWorld(body);
    }
}

bool PhysicsWorld::LayersCollide(std::uint32_t a, std::uint32_t b) const {
    return a < LayerCount && b < LayerCount && (_collisionMatrix[a] & LayerBit(b)) != 0;
}

LayerMask PhysicsWorld::CollisionMask(std::uint32_t layer) const {
    return layer < LayerCount ? _collisionMatrix[layer] : 0;
}

void PhysicsWorld::ForgetTriggerContacts() {
    // Bullet only refreshes the points a manifold already holds, measuring each along the normal
    // it was found with, so a body passing through a trigger keeps a point "inside" all the way
    // out for as long as the two bounds' slack overlaps. A trigger's contacts are wanted fresh:
    // those the coming step will test again are emptied first. A pair it will not test (both
    // asleep) keeps its contacts, since neither side has moved.
    const int manifolds = _dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* manifold = _dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        if (IsTrigger(a) != IsTrigger(b) && (a->isActive() || b->isActive()))
            manifold->clearManifold();
    }
}

void PhysicsWorld::UpdateTriggerEvents() {
    _pairs.clear();
    int manifolds = _dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = _dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* trigger = manifold->getBody0();
        const btCollisionObject* other = manifold->getBody1();
        bool firstIsTrigger = IsTrigger(trigger);
        if (firstIsTrigger == IsTrigger(other)) continue;
        // A manifold keeps points up to the contact threshold apart; only real overlap counts.
        bool touching = false;
        for (int p = 0; p < manifold->getNumContacts() && !touching; ++p) {
            touching = manifold->getContactPoint(p).getDistance() <= 0.f;
        }
        if (!touching) continue;
        if (!firstIsTrigger) std::swap(trigger, other);
        _pairs.push_back(
            {KeyOf(IdOf(trigger)), KeyOf(IdOf(other)), UserIdOf(trigger), UserIdOf(other)});
    }
    std::sort(_pairs.begin(), _pairs.end());
    auto same = [](const TriggerPair& a, const TriggerPair& b) { return !(a < b) && !(b < a); };
    _pairs.erase(std::unique(_pairs.begin(), _pairs.end(), same), _pairs.end());

    _triggerEvents.clear();
    auto emit = [this](const TriggerPair& pair, TriggerEventKind kind) {
        _triggerEvents.push_back({pair.triggerUserId, pair.otherUserId, kind,
                                  IdOfKey(pair.triggerKey), IdOfKey(pair.otherKey)});
    };
    std::size_t p = 0, c = 0;
    while (p < _previousPairs.size() || c < _pairs.size()) {
        if (c == _pairs.size() || (p < _previousPairs.size() && _previousPairs[p] < _pairs[c])) {
            emit(_previousPairs[p++], TriggerEventKind::Exit);
        } else if (p == _previousPairs.size() || _pairs[c] < _previousPairs[p]) {
            emit(_pairs[c++], TriggerEventKind::Enter);
        } else {
            emit(_pairs[c++], TriggerEventKind::Stay);
            ++p;
        }
    }
    std::swap(_pairs, _previousPairs);
}

void PhysicsWorld::TakeTriggerExits(BodyId body, std::vector<TriggerEvent>& out) {
    const std::uint64_t key = KeyOf(body);
    std::erase_if(_previousPairs, [&](const TriggerPair& pair) {
        if (pair.triggerKey != key && pair.otherKey != key) return false;
        out.push_back({pair.triggerUserId, pair.otherUserId, TriggerEventKind::Exit,
                       IdOfKey(pair.triggerKey), IdOfKey(pair.otherKey)});
        return true;
    });
}

void PhysicsWorld::CollectActiveBodies() {
    _activeBodies.clear();
    const btAlignedObjectArray<btRigidBody*>& bodies = _world->getNonStaticRigidBodies();
    for (int i = 0; i < bodies.size(); ++i) {
        const btRigidBody* rigid = bodies[i];
        if (KindOf(rigid) != BodyKind::Dynamic) continue;
        Body& body = _bodies[static_cast<std::uint32_t>(rigid->getUserIndex())];
        bool active = rigid->isActive();
        // The step that puts a body to sleep still moved it.
        if (active || body.wasActive) {
            const btTransform& transform = rigid->getWorldTransform();
            _activeBodies.push_back({IdOf(rigid), body.userId, ToGlm(transform.getOrigin()),
                                     ToGlm(transform.getRotation())});
        }
        body.wasActive = active;
    }
}

}  // namespace islands
