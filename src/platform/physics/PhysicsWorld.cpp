#include "platform/physics/PhysicsWorld.h"

#include "platform/base/Log.h"
#include "platform/physics/ShapeGeometry.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace islands {

namespace {

// The user id rides in the collision object's user pointer so hits and events need no lookup.
static_assert(sizeof(void*) >= sizeof(std::uint64_t));

// Far enough for any island; keeps ray fractions meaningful when asked for "infinity".
constexpr float MaxQueryDistance = 100000.f;

// Slack around a moved static body's bounds in the broadphase tree, so the small moves static
// things make (a swaying post, a door nudged) are absorbed without touching the tree.
constexpr float StaticSlack = 0.1f;

// Slack around a moving body's bounds in the broadphase tree. Each time a body leaves its slack
// the tree is updated and searched for its new pairs; Bullet's 5 cm is left every frame or two
// by a walking creature, and a pack of them then spends most of its physics there.
constexpr float MovingSlack = 0.3f;

// The bounds Bullet gives a body: its shape's as it comes in, widened by the contact threshold
// once it moves.
void BoundsOf(const btCollisionObject* object, bool moved, btVector3& min, btVector3& max) {
    object->getCollisionShape()->getAabb(object->getWorldTransform(), min, max);
    if (!moved) return;
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    min -= threshold;
    max += threshold;
}

btVector3 ToBt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
btQuaternion ToBt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

bool IsFinite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

btTransform MakeTransform(glm::vec3 position, glm::quat rotation) {
    glm::quat q = glm::length(rotation) > 1e-6f ? glm::normalize(rotation) : glm::quat(1, 0, 0, 0);
    return btTransform(ToBt(q), ToBt(position));
}

BodyKind KindOf(const btCollisionObject* object) {
    return static_cast<BodyKind>(object->getUserIndex2());
}
bool IsTrigger(const btCollisionObject* object) {
    return (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}
BodyId IdOf(const btCollisionObject* object) {
    return {static_cast<std::uint32_t>(object->getUserIndex()),
            static_cast<std::uint32_t>(object->getUserIndex3())};
}
std::uint64_t UserIdOf(const btCollisionObject* object) {
    return reinterpret_cast<std::uintptr_t>(object->getUserPointer());
}
std::uint64_t KeyOf(BodyId id) {
    return std::uint64_t{id.index} << 32 | id.generation;
}
BodyId IdOfKey(std::uint64_t key) {
    return {static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key)};
}

const btCollisionObject* ObjectOf(const btBroadphaseProxy* proxy) {
    return static_cast<const btCollisionObject*>(proxy->m_clientObject);
}

// The body as a simple posed shape, when it is one (boxes, spheres, capsules along Y).
bool PosedOf(const btCollisionShape* shape, const btTransform& transform,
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

bool PosedOf(const btCollisionObject* object, ShapeGeometry::Posed& out) {
    return PosedOf(object->getCollisionShape(), object->getWorldTransform(), out);
}

// What every query asks of a candidate before any narrowphase.
struct QueryFilter {
    LayerMask mask = AllLayers;
    bool triggers = false;
    const btCollisionObject* exclude = nullptr;

    bool Accepts(const btBroadphaseProxy* proxy) const {
        if ((static_cast<LayerMask>(proxy->m_collisionFilterGroup) & mask) == 0) return false;
        const btCollisionObject* object = ObjectOf(proxy);
        if (object == exclude) return false;
        return triggers || !IsTrigger(object);
    }
};

bool NormalizeDirection(glm::vec3 direction, float& maxDistance, glm::vec3& out,
                        const char* query) {
    float length = glm::length(direction);
    if (!(length > 1e-8f) || !IsFinite(direction) || std::isnan(maxDistance)) {
        Log::Error("PhysicsWorld::{}: direction must be a non-zero finite vector", query);
        return false;
    }
    out = direction / length;
    maxDistance = std::min(maxDistance, MaxQueryDistance);
    return maxDistance > 0.f;
}

struct ClosestRay final : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, QueryFilter f)
        : ClosestRayResultCallback(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    QueryFilter filter;
};

// Walks the broadphase along a ray: simple shapes are hit in closed form, the rest by Bullet.
struct NearestRay final : btBroadphaseRayCallback {
    NearestRay(ClosestRay& result, glm::vec3 o, glm::vec3 d, float max)
        : closest(result), origin(o), direction(d), maxDistance(max) {
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = d[i] == 0.f ? BT_LARGE_FLOAT : 1.f / d[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.f;
        }
        m_lambda_max = max;
        from.setIdentity();
        from.setOrigin(ToBt(o));
        to.setIdentity();
        to.setOrigin(ToBt(o + d * max));
    }
    bool process(const btBroadphaseProxy* proxy) override {
        if (closest.m_closestHitFraction == 0.f) return false;
        if (!closest.needsCollision(const_cast<btBroadphaseProxy*>(proxy))) return true;
        auto* object = const_cast<btCollisionObject*>(ObjectOf(proxy));
        ShapeGeometry::Posed posed;
        if (!PosedOf(object, posed)) {
            btCollisionWorld::rayTestSingle(from, to, object, object->getCollisionShape(),
                                            object->getWorldTransform(), closest);
            return true;
        }
        float distance = 0.f;
        glm::vec3 normal;
        const float nearest = closest.m_closestHitFraction * maxDistance;
        if (!ShapeGeometry::Raycast(posed, origin, direction, nearest, distance, normal)) {
            return true;
        }
        const float fraction = distance / maxDistance;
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
        for (std::size_t i = 0; i < count; ++i) {
            if (out[i].body == hit.body) {
                if (i >= fixed && hit.distance < out[i].distance) out[i] = hit;
                return Bound(maxDistance);
            }
        }
        if (count < out.size()) {
            out[count++] = hit;
        } else {
            std::size_t far = Farthest();
            if (far < count && hit.distance < out[far].distance) out[far] = hit;
        }
        return Bound(maxDistance);
    }
    std::size_t Farthest() const {
        std::size_t far = count;
        for (std::size_t i = fixed; i < count; ++i) {
            if (far == count || out[i].distance > out[far].distance) far = i;
        }
        return far;
    }
    float Bound(float maxDistance) const {
        if (count < out.size()) return 1.f;
        std::size_t far = Farthest();
        if (far == count) return 0.f;
        return std::min(1.f, out[far].distance / maxDistance);
    }
    std::size_t Finish() {
        std::sort(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(count),
                  [](const Hit& a, const Hit& b) { return a.distance < b.distance; });
        return count;
    }
};

struct AllRays final : btCollisionWorld::RayResultCallback {
    AllRays(QueryFilter f, std::span<RayHit> out, glm::vec3 o, glm::vec3 d, float max)
        : filter(f), hits{out}, origin(o), direction(d), maxDistance(max) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool worldNormal) override {
        const btCollisionObject* object = result.m_collisionObject;
        btVector3 normal = worldNormal
                               ? result.m_hitNormalLocal
                               : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        RayHit hit;
        hit.body = IdOf(object);
        hit.userId = UserIdOf(object);
        hit.distance = result.m_hitFraction * maxDistance;
        hit.point = origin + direction * hit.distance;
        hit.normal = glm::normalize(ToGlm(normal));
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
        if (point.getDistance() <= 0.f) touching = true;
        return 0.f;
    }
    bool touching = false;
};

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

template <typename Visit>
struct LeafVisitor final : btDbvt::ICollide {
    explicit LeafVisitor(Visit& v) : visit(v) {}
    void Process(const btDbvtNode* leaf) override {
        visit(static_cast<btBroadphaseProxy*>(leaf->data));
    }
    Visit& visit;
};

}  // namespace

// Decides which broadphase pairs exist at all: layer pairs off in the matrix make none, triggers
// pair only with moving bodies of the layers in their mask, and static or kinematic bodies never
// pair with each other (nothing would come of it).
class PhysicsWorld::LayerFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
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

struct PhysicsWorld::Scratch {
    btSphereShape sphere{0.5f};
    btCollisionObject probe;
    btCollisionObject child;  // stands in for one child of a compound
    btNodeStack stack;

    // Makes the probe a sphere of this radius at this centre, for overlap tests.
    btSphereShape& SphereProbe(float radius, glm::vec3 centre) {
        sphere.setUnscaledRadius(radius);
        probe.setCollisionShape(&sphere);
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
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
            btTransform transform = object->getWorldTransform() * compound->getChildTransform(i);
            const btCollisionShape* childShape = compound->getChildShape(i);
            btVector3 min, max;
            childShape->getAabb(transform, min, max);
            if (!TestAabbAgainstAabb2(probeMin, probeMax, min, max)) continue;
            child.setCollisionShape(const_cast<btCollisionShape*>(childShape));
            child.setWorldTransform(transform);
            world.contactPairTest(&probe, &child, callback);
        }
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
    _scratch->probe.setCollisionFlags(0);
    _scratch->child.setCollisionFlags(0);
    _scratch->probe.setUserIndex2(static_cast<int>(BodyKind::Kinematic));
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

namespace {

std::unique_ptr<btConvexShape> MakeSimpleShape(const ShapeDesc& desc) {
    switch (desc.type) {
        case ShapeType::Box: {
            glm::vec3 h = desc.halfExtents;
            if (!IsFinite(h) || !(h.x > 0.f && h.y > 0.f && h.z > 0.f)) break;
            auto box = std::make_unique<btBoxShape>(ToBt(h));
            // The margin sits inside a box; thin boxes need a thinner one.
            float smallest = std::min({h.x, h.y, h.z});
            box->setMargin(std::min(box->getMargin(), smallest * 0.5f));
            return box;
        }
        case ShapeType::Sphere:
            if (!(desc.radius > 0.f) || !std::isfinite(desc.radius)) break;
            return std::make_unique<btSphereShape>(desc.radius);
        case ShapeType::Capsule:
            if (!(desc.radius > 0.f) || !(desc.height >= 0.f) || !std::isfinite(desc.radius) ||
                !std::isfinite(desc.height)) {
                break;
            }
            return std::make_unique<btCapsuleShape>(desc.radius, desc.height);
    }
    return nullptr;
}

}  // namespace

ShapeId PhysicsWorld::CreateShape(const ShapeDesc& desc) {
    std::unique_ptr<btConvexShape> shape = MakeSimpleShape(desc);
    if (!shape) {
        Log::Error("PhysicsWorld::CreateShape: dimensions must be positive and finite");
        return {};
    }
    return AddShape(std::move(shape), {});
}

ShapeId PhysicsWorld::CreateCompoundShape(std::span<const CompoundChild> children) {
    if (children.empty()) {
        Log::Error("PhysicsWorld::CreateCompoundShape: a compound needs at least one child");
        return {};
    }
    // Small compounds are walked child by child: the child tree costs an allocation per query.
    constexpr std::size_t TreeFrom = 16;
    auto compound = std::make_unique<btCompoundShape>(children.size() >= TreeFrom,
                                                      static_cast<int>(children.size()));
    std::vector<std::unique_ptr<btCollisionShape>> owned;
    owned.reserve(children.size());
    for (const CompoundChild& child : children) {
        std::unique_ptr<btConvexShape> shape = MakeSimpleShape(child.shape);
        if (!shape || !IsFinite(child.position)) {
            Log::Error("PhysicsWorld::CreateCompoundShape: child {} is not a valid shape",
                       owned.size());
            return {};
        }
        compound->addChildShape(MakeTransform(child.position, child.rotation), shape.get());
        owned.push_back(std::move(shape));
    }
    return AddShape(std::move(compound), std::move(owned));
}

ShapeId PhysicsWorld::AddShape(std::unique_ptr<btCollisionShape> shape,
                               std::vector<std::unique_ptr<btCollisionShape>> children) {
    std::uint32_t index;
    if (!_freeShapes.empty()) {
        index = _freeShapes.back();
        _freeShapes.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_shapes.size());
        _shapes.emplace_back();
    }
    Shape& slot = _shapes[index];
    slot.shape = std::move(shape);
    slot.children = std::move(children);
    slot.users = 1;
    slot.alive = true;
    slot.released = false;
    return {index, slot.generation};
}

void PhysicsWorld::ReleaseShape(ShapeId id) {
    if (!IsShapeAlive(id) || _shapes[id.index].released) return;
    _shapes[id.index].released = true;
    UnuseShape(id);
}

bool PhysicsWorld::IsShapeAlive(ShapeId id) const {
    return id.index < _shapes.size() && _shapes[id.index].alive &&
           _shapes[id.index].generation == id.generation;
}

void PhysicsWorld::UnuseShape(ShapeId id) {
    if (!IsShapeAlive(id)) return;
    Shape& slot = _shapes[id.index];
    if (--slot.users > 0) return;
    slot.shape.reset();
    slot.children.clear();
    slot.alive = false;
    if (++slot.generation == 0) slot.generation = 1;
    _freeShapes.push_back(id.index);
}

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
        ++_shapes[shapeId.index].users;
    } else {
        shapeId = CreateShape(desc.shapeDesc);
        if (!shapeId.IsValid()) return {};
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
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = transform;
        auto body = std::make_unique<btRigidBody>(info);
        if (desc.kind == BodyKind::Kinematic) {
            body->setCollisionFlags(body->getCollisionFlags() |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setActivationState(DISABLE_DEACTIVATION);
        }
        if (dynamic && !desc.useGravity) {
            body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body->setGravity(btVector3(0, 0, 0));
        }
        object = std::move(body);
    }

    std::uint32_t index;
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
    body.enabled = false;
    body.wasActive = false;
    body.boundsKnown = false;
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

void PhysicsWorld::DestroyBody(BodyId id) {
    Body* body = Find(id);
    if (!body) return;
    if (body->enabled) RemoveFromWorld(*body);
    body->object.reset();
    UnuseShape(body->shape);
    body->alive = false;
    body->enabled = false;
    if (++body->generation == 0) body->generation = 1;
    _freeBodies.push_back(id.index);
    --_liveBodies;
}

bool PhysicsWorld::IsAlive(BodyId id) const {
    return Find(id) != nullptr;
}

PhysicsWorld::Body* PhysicsWorld::Find(BodyId id) {
    if (id.index >= _bodies.size()) return nullptr;
    Body& body = _bodies[id.index];
    return body.alive && body.generation == id.generation ? &body : nullptr;
}

const PhysicsWorld::Body* PhysicsWorld::Find(BodyId id) const {
    return const_cast<PhysicsWorld*>(this)->Find(id);
}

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

void PhysicsWorld::AddToWorld(Body& body) {
    ++_addedSinceRebuild;
    int group = static_cast<int>(LayerBit(body.layer));
    int mask = static_cast<int>(body.kind == BodyKind::Trigger ? body.triggerMask
                                                               : _collisionMatrix[body.layer]);
    btCollisionObject* object = body.object.get();
    if (auto* rigid = btRigidBody::upcast(object)) {
        _world->addRigidBody(rigid, group, mask);
        if (body.kind == BodyKind::Dynamic) {
            rigid->activate(true);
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
        object->forceActivationState(ISLAND_SLEEPING);
    } else {
        // Awake for its first step so it sees sleeping bodies it was placed around.
        object->forceActivationState(ACTIVE_TAG);
        _movedTriggers.push_back(object);
    }
}

void PhysicsWorld::RemoveFromWorld(Body& body) {
    body.boundsKnown = false;
    btCollisionObject* object = body.object.get();
    if (auto* rigid = btRigidBody::upcast(object)) {
        _world->removeRigidBody(rigid);
        if (body.kind == BodyKind::Dynamic) --_enabledDynamic;
    } else if (btBroadphaseProxy* proxy = object->getBroadphaseHandle()) {
        _broadphase->getOverlappingPairCache()->cleanProxyFromPairs(proxy, _dispatcher.get());
        _broadphase->destroyProxy(proxy, _dispatcher.get());
        object->setBroadphaseHandle(nullptr);
        if (body.kind == BodyKind::Trigger) std::erase(_movedTriggers, object);
    }
    body.wasActive = false;
}

bool PhysicsWorld::UpdateBounds(Body& body) {
    btCollisionObject* object = body.object.get();
    if (body.kind != BodyKind::Static && body.kind != BodyKind::Trigger) {
        _world->updateSingleAabb(object);
        return false;
    }
    auto* proxy = static_cast<btDbvtProxy*>(object->getBroadphaseHandle());
    btVector3 min, max;
    BoundsOf(object, true, min, max);
    if (body.kind == BodyKind::Trigger || proxy->stage != btDbvtBroadphase::STAGECOUNT) {
        _broadphase->setAabb(proxy, min, max, _dispatcher.get());
        return false;
    }
    // The broadphase would move a moved static body into its tree of moving ones, where every
    // step pairs it against all the rest. It stays in the static tree instead: moving bodies
    // still meet it there, as they meet every static body.
    btDbvtVolume volume = btDbvtVolume::FromMM(min, max);
    if (!proxy->leaf->volume.Contain(volume)) {
        _broadphase->m_sets[1].update(proxy->leaf, volume, StaticSlack);
        _broadphase->m_needcleanup = true;  // pairs it left behind go at the next step
    }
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
    if (!body.boundsKnown || rotation != body.boundsRotation) return false;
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
            object->setInterpolationWorldTransform(transform);
            if (body->enabled) object->activate(true);
            break;
        case BodyKind::Static:
            object->setInterpolationWorldTransform(transform);
            break;
        case BodyKind::Kinematic:
            break;  // the step derives its velocity from the move, so it pushes what it meets
        case BodyKind::Trigger:
            // Awake for one step so overlaps with sleeping bodies are rechecked at the new pose.
            if (body->enabled && object->getActivationState() != ACTIVE_TAG) {
                object->forceActivationState(ACTIVE_TAG);
                _movedTriggers.push_back(object);
            }
            break;
    }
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
    rigid->setFlags(enabled ? flags & ~BT_DISABLE_WORLD_GRAVITY : flags | BT_DISABLE_WORLD_GRAVITY);
    rigid->setGravity(enabled ? _world->getGravity() : btVector3(0, 0, 0));
    if (body->enabled) rigid->activate(true);
    return true;
}

bool PhysicsWorld::AddForce(BodyId id, glm::vec3 force) {
    Body* body = FindDynamic(id, "AddForce");
    // Forces on a body out of the world would pile up until it came back.
    if (!body || !body->enabled || !IsFinite(force)) return false;
    auto* rigid = btRigidBody::upcast(body->object.get());
    rigid->applyCentralForce(ToBt(force));
    rigid->activate(true);
    return true;
}

bool PhysicsWorld::AddImpulse(BodyId id, glm::vec3 impulse) {
    Body* body = FindDynamic(id, "AddImpulse");
    if (!body || !body->enabled || !IsFinite(impulse)) return false;
    auto* rigid = btRigidBody::upcast(body->object.get());
    rigid->applyCentralImpulse(ToBt(impulse));
    rigid->activate(true);
    return true;
}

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
    if (distance >= radius) return true;
    glm::vec3 from = centre - glm::vec3(0.f, upwardsModifier, 0.f);
    glm::vec3 away = position - from;
    float length = glm::length(away);
    glm::vec3 direction = length > 1e-6f ? away / length : glm::vec3(0.f, 1.f, 0.f);
    rigid->applyCentralForce(ToBt(direction * (force * (1.f - distance / radius))));
    rigid->activate(true);
    return true;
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

template <typename Visit>
void PhysicsWorld::VisitAabb(const glm::vec3& min, const glm::vec3& max, Visit&& visit) {
    btDbvtVolume volume = btDbvtVolume::FromMM(ToBt(min), ToBt(max));
    LeafVisitor<std::remove_reference_t<Visit>> visitor(visit);
    for (btDbvt& set : _broadphase->m_sets) {
        set.collideTVNoStackAlloc(set.m_root, volume, _scratch->stack, visitor);
    }
}

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask,
                           QueryTriggers triggers, RayHit& out, BodyId exclude) {
    glm::vec3 dir;
    if (!NormalizeDirection(direction, maxDistance, dir, "Raycast")) return false;
    const Body* excluded = Find(exclude);
    QueryFilter filter{mask, triggers == QueryTriggers::Collide,
                       excluded ? excluded->object.get() : nullptr};
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    ClosestRay callback(from, to, filter);
    NearestRay nearest(callback, origin, dir, maxDistance);
    _broadphase->rayTest(from, to, nearest);
    if (!callback.hasHit()) return false;
    out.body = IdOf(callback.m_collisionObject);
    out.userId = UserIdOf(callback.m_collisionObject);
    out.point = ToGlm(callback.m_hitPointWorld);
    out.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    out.distance = callback.m_closestHitFraction * maxDistance;
    return true;
}

std::size_t PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                     LayerMask mask, QueryTriggers triggers, std::span<RayHit> out,
                                     BodyId exclude) {
    glm::vec3 dir;
    if (out.empty() || !NormalizeDirection(direction, maxDistance, dir, "RaycastAll")) return 0;
    const Body* excluded = Find(exclude);
    QueryFilter filter{mask, triggers == QueryTriggers::Collide,
                       excluded ? excluded->object.get() : nullptr};
    AllRays callback(filter, out, origin, dir, maxDistance);
    _world->rayTest(ToBt(origin), ToBt(origin + dir * maxDistance), callback);
    return callback.hits.Finish();
}

std::size_t PhysicsWorld::SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction,
                                        float maxDistance, LayerMask mask, QueryTriggers triggers,
                                        std::span<SweepHit> out) {
    glm::vec3 dir;
    if (out.empty() || !NormalizeDirection(direction, maxDistance, dir, "SphereCastAll")) return 0;
    if (!(radius > 0.f) || !std::isfinite(radius) || !IsFinite(origin)) {
        Log::Error("PhysicsWorld::SphereCastAll: radius must be positive and finite");
        return 0;
    }
    QueryFilter filter{mask, triggers == QueryTriggers::Collide, nullptr};
    // Convex casts miss shapes they start inside, so those come from an overlap test first.
    btSphereShape& sphere = _scratch->SphereProbe(radius, origin);
    std::size_t count = 0;
    auto visit = [&](btBroadphaseProxy* proxy) {
        if (count == out.size() || !filter.Accepts(proxy)) return;
        auto* object = const_cast<btCollisionObject*>(ObjectOf(proxy));
        Touching touching;
        _scratch->ContactTest(*_world, object, touching);
        if (!touching.touching) return;
        out[count++] = {IdOf(object), UserIdOf(object), origin, -dir, 0.f};
    };
    VisitAabb(origin - glm::vec3(radius), origin + glm::vec3(radius), visit);
    if (count == out.size()) return count;

    AllSweeps callback(filter, out.subspan(0), count, maxDistance);
    callback.hits.count = count;
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * maxDistance));
    _world->convexSweepTest(&sphere, from, to, callback, 0.f);
    return callback.hits.Finish();
}

std::size_t PhysicsWorld::OverlapSphere(glm::vec3 centre, float radius, LayerMask mask,
                                        QueryTriggers triggers, std::span<BodyId> out) {
    if (out.empty()) return 0;
    if (!(radius > 0.f) || !std::isfinite(radius) || !IsFinite(centre)) {
        Log::Error("PhysicsWorld::OverlapSphere: radius must be positive and finite");
        return 0;
    }
    QueryFilter filter{mask, triggers == QueryTriggers::Collide, nullptr};
    _scratch->SphereProbe(radius, centre);
    std::size_t count = 0;
    auto visit = [&](btBroadphaseProxy* proxy) {
        if (count == out.size() || !filter.Accepts(proxy)) return;
        auto* object = const_cast<btCollisionObject*>(ObjectOf(proxy));
        ShapeGeometry::Posed posed;
        if (PosedOf(object, posed)) {
            if (ShapeGeometry::OverlapsSphere(posed, centre, radius)) out[count++] = IdOf(object);
            return;
        }
        Touching touching;
        _scratch->ContactTest(*_world, object, touching);
        if (touching.touching) out[count++] = IdOf(object);
    };
    VisitAabb(centre - glm::vec3(radius), centre + glm::vec3(radius), visit);
    return count;
}

bool PhysicsWorld::SweepBody(BodyId id, glm::vec3 from, glm::vec3 to, SweepHit& out) {
    Body* body = Find(id);
    if (!body || !body->enabled) return false;
    btCollisionObject* object = body->object.get();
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
    if (PosedOf(shape, start, self) && self.kind != ShapeGeometry::Kind::Box) {
        // A capsule or sphere (every character): the pairs with simple shapes in closed form.
        const glm::vec3 axis = self.axes[1] * self.halfHeight;
        const glm::vec3 move = to - from;
        btVector3 min0, max0, min1, max1;
        shape->getAabb(start, min0, max0);
        shape->getAabb(end, min1, max1);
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
                if (exact) {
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
    out.distance = callback.m_closestHitFraction * glm::length(to - from);
    return true;
}

glm::vec3 PhysicsWorld::ComputeDepenetration(BodyId id, glm::vec3 position) {
    Body* body = Find(id);
    if (!body || !body->enabled || !IsFinite(position)) return glm::vec3(0.f);
    btCollisionObject* object = body->object.get();
    btCollisionObject& probe = _scratch->probe;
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
                const float gap = distance - self.radius - ShapeGeometry::CoreRadius(posed);
                if (gap < deepest.depth) {
                    deepest.depth = gap;
                    deepest.push = ToBt((onSegment - onCore) / distance);
                }
                return;
            }
        }
        _scratch->ContactTest(*_world, other, deepest);
    };
    VisitAabb(ToGlm(min), ToGlm(max), visit);
    return ToGlm(deepest.push * -deepest.depth);
}

}  // namespace islands
