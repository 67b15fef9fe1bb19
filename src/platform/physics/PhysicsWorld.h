#pragma once

#include "platform/physics/PhysicsTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class btBroadphaseProxy;
class btCollisionObject;
class btCollisionShape;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;

namespace islands {

/// The rigid body world on Bullet. It knows nothing of game objects: every body carries the
/// opaque user id of whoever owns it; the owner pushes poses in (SetPose), calls Step once per
/// fixed step, then reads back ActiveBodies() and dispatches TriggerEvents().
///
/// Failures (stale handles, bad arguments) are logged where they are mistakes and the call does
/// nothing; functions that answer a question return false / zero for a stale handle.
/// Not thread-safe: queries use scratch state owned by the world.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Advances exactly one step of dt seconds (no substepping), then refreshes the trigger
    /// events and the active body list.
    void Step(float dt);

    /// Rebuilds the broadphase trees. Step does it by itself after many bodies were added; call
    /// it directly after loading a level to keep that cost out of the first step.
    void OptimizeBroadphase();

    void SetGravity(glm::vec3 gravity);
    glm::vec3 GetGravity() const;

    /// Layers whose pair does not collide generate no contacts. Symmetric; all collide by default.
    void SetLayersCollide(std::uint32_t a, std::uint32_t b, bool collide);
    bool LayersCollide(std::uint32_t a, std::uint32_t b) const;
    /// The layers that bodies of this layer collide with.
    LayerMask CollisionMask(std::uint32_t layer) const;

    /// A shape for many bodies to share. ReleaseShape gives the caller's reference back; the shape
    /// lives on while bodies use it.
    ShapeId CreateShape(const ShapeDesc& desc);
    /// A static mesh made of simple shapes.
    ShapeId CreateCompoundShape(std::span<const CompoundChild> children);
    void ReleaseShape(ShapeId shape);
    bool IsShapeAlive(ShapeId shape) const;

    BodyId CreateBody(const BodyDesc& desc);
    /// Removes the body; triggers it was in report Exit on the next step.
    void DestroyBody(BodyId body);
    bool IsAlive(BodyId body) const;
    std::size_t BodyCount() const { return _liveBodies; }

    /// A disabled body is out of the world: no contacts, no queries, triggers report Exit.
    bool SetEnabled(BodyId body, bool enabled);
    bool IsEnabled(BodyId body) const;

    /// Teleports the body. Cheap for static and kinematic bodies (one broadphase update); only
    /// call it when the pose changed.
    bool SetPose(BodyId body, glm::vec3 position, glm::quat rotation);
    bool GetPose(BodyId body, glm::vec3& position, glm::quat& rotation) const;
    bool GetUserId(BodyId body, std::uint64_t& userId) const;
    bool GetKind(BodyId body, BodyKind& kind) const;

    // Dynamic bodies only; on other kinds these log and return false / zero.
    bool SetLinearVelocity(BodyId body, glm::vec3 velocity);
    glm::vec3 GetLinearVelocity(BodyId body) const;
    bool SetAngularVelocity(BodyId body, glm::vec3 velocity);
    glm::vec3 GetAngularVelocity(BodyId body) const;
    bool SetGravityEnabled(BodyId body, bool enabled);
    /// Applied during the next step only.
    bool AddForce(BodyId body, glm::vec3 force);
    bool AddImpulse(BodyId body, glm::vec3 impulse);
    /// A force pushing the body away from centre, falling off linearly to zero at radius.
    /// upwardsModifier lowers the centre the direction is taken from, so bodies are also lifted.
    bool AddExplosionForce(BodyId body, float force, glm::vec3 centre, float radius,
                           float upwardsModifier = 0.f);

    /// The dynamic bodies the last step simulated (awake ones), with their poses. Valid until the
    /// next Step.
    std::span<const ActiveBody> ActiveBodies() const { return _activeBodies; }
    /// What the last step changed in trigger overlaps. Valid until the next Step.
    std::span<const TriggerEvent> TriggerEvents() const { return _triggerEvents; }
    /// Ends at once every overlap the body had at the last step: appends an Exit for each to
    /// out, and the next step reports none of them again. For bodies about to go away.
    void TakeTriggerExits(BodyId body, std::vector<TriggerEvent>& out);

    /// Nearest hit along the ray. direction need not be normalised.
    bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask,
                 QueryTriggers triggers, RayHit& out, BodyId exclude = {});
    /// Every body along the ray, nearest first; keeps the nearest when there are more than fit.
    std::size_t RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask,
                           QueryTriggers triggers, std::span<RayHit> out, BodyId exclude = {});
    /// Every body the swept sphere touches, nearest first, at most out.size() of them (the
    /// nearest).
    std::size_t SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction,
                              float maxDistance, LayerMask mask, QueryTriggers triggers,
                              std::span<SweepHit> out);
    /// Bodies overlapping the sphere, at most out.size() of them, in no particular order.
    std::size_t OverlapSphere(glm::vec3 centre, float radius, LayerMask mask,
                              QueryTriggers triggers, std::span<BodyId> out);

    /// Sweeps the body's own (convex) shape, at its rotation, from one position to another
    /// against what its layer collides with, ignoring triggers and itself. For character motors.
    bool SweepBody(BodyId body, glm::vec3 from, glm::vec3 to, SweepHit& out);
    /// How far to move the body, placed at position, out of its deepest penetration (zero when it
    /// touches nothing it collides with).
    glm::vec3 ComputeDepenetration(BodyId body, glm::vec3 position);

private:
    class LayerFilter;
    struct Scratch;

    struct Body {
        std::unique_ptr<btCollisionObject> object;
        ShapeId shape;
        std::uint64_t userId = 0;
        std::uint32_t generation = 1;
        std::uint32_t layer = 0;
        LayerMask triggerMask = 0;
        BodyKind kind = BodyKind::Static;
        bool alive = false;
        bool enabled = false;
        bool wasActive = false;  // dynamic: awake after the previous step
        // A static body in the broadphase's static tree keeps, here beside its handle, a copy
        // of its volume in the tree and its bounds about its origin at the rotation they were
        // taken at: a small move that stays inside is then checked without reading Bullet's
        // proxy, tree leaf and shape, which lie scattered over the heap.
        bool boundsKnown = false;
        btBroadphaseProxy* proxy = nullptr;  // its handle, while boundsKnown
        glm::quat boundsRotation{1.f, 0.f, 0.f, 0.f};
        glm::vec3 boundsBelow{0.f}, boundsAbove{0.f};
        glm::vec3 treeMin{0.f}, treeMax{0.f};
    };
    struct Shape {
        std::unique_ptr<btCollisionShape> shape;
        std::vector<std::unique_ptr<btCollisionShape>> children;
        std::uint32_t generation = 1;
        std::uint32_t users = 0;  // bodies plus the creator's reference
        bool alive = false;
        bool released = false;
    };
    struct TriggerPair {
        std::uint64_t triggerKey = 0;  // index << 32 | generation
        std::uint64_t otherKey = 0;
        std::uint64_t triggerUserId = 0;
        std::uint64_t otherUserId = 0;
        friend bool operator<(const TriggerPair& a, const TriggerPair& b) {
            return a.triggerKey != b.triggerKey ? a.triggerKey < b.triggerKey
                                                : a.otherKey < b.otherKey;
        }
    };

    Body* Find(BodyId id);
    const Body* Find(BodyId id) const;
    Body* FindDynamic(BodyId id, const char* what);
    const Body* FindDynamic(BodyId id, const char* what) const;
    ShapeId AddShape(std::unique_ptr<btCollisionShape> shape,
                     std::vector<std::unique_ptr<btCollisionShape>> children);
    void UnuseShape(ShapeId shape);
    void AddToWorld(Body& body);
    void RemoveFromWorld(Body& body);
    /// True when the body stays in the static tree, its copies in Body refreshed.
    bool UpdateBounds(Body& body);
    /// A static body moved without turning (the rotation exactly as last pushed), staying inside
    /// its volume in the tree: sets its pose from the copies in Body alone. False when it must
    /// take the full way.
    bool MoveWithinTree(Body& body, glm::vec3 position, glm::quat rotation);
    void ForgetTriggerContacts();
    void UpdateTriggerEvents();
    void CollectActiveBodies();
    template <typename Visit>
    void VisitAabb(const glm::vec3& min, const glm::vec3& max, Visit&& visit);

    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::unique_ptr<LayerFilter> _filter;
    std::unique_ptr<Scratch> _scratch;

    std::array<LayerMask, LayerCount> _collisionMatrix;
    std::vector<Body> _bodies;
    std::vector<std::uint32_t> _freeBodies;
    std::size_t _liveBodies = 0;
    std::size_t _addedSinceRebuild = 0;
    std::size_t _enabledDynamic = 0;
    std::vector<Shape> _shapes;
    std::vector<std::uint32_t> _freeShapes;
    std::vector<btCollisionObject*> _movedTriggers;

    std::vector<TriggerPair> _pairs;
    std::vector<TriggerPair> _previousPairs;
    std::vector<TriggerEvent> _triggerEvents;
    std::vector<ActiveBody> _activeBodies;
};

}  // namespace islands
