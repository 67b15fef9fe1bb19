/*
 * Answers scene queries by running them in the engine's physics world and turning the bodies found
 * into colliders. The queries first push waiting transforms, so that moved objects are found in
 * their new place, then look up the user ids the world hands back. Results whose collider is no
 * longer registered are left out.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

#include <array>

namespace islands {

bool Physics::Raycast(Engine& engine, const glm::vec3& origin, const glm::vec3& direction,
                      float maxDistance, RaycastHit& hit, LayerMask mask, QueryTriggers triggers) {
    PhysicsSystem& physics = PhysicsSystem::Of(engine);
    physics.SyncTransforms();
    RayHit raw;
    if (!physics.World().Raycast(origin, direction, maxDistance, mask, triggers, raw)) return false;
    // The world knows colliders by user id alone. An id that no longer resolves counts as a miss,
    // and the caller's hit stays untouched.
    Collider* c = physics.Find(raw.userId);
    if (!c) return false;
    hit = {c, raw.point, raw.normal, raw.distance};
    return true;
}

std::size_t Physics::SphereCastAll(Engine& engine, const glm::vec3& origin, float radius,
                                   const glm::vec3& direction, float maxDistance,
                                   std::span<RaycastHit> hits, LayerMask mask,
                                   QueryTriggers triggers) {
    PhysicsSystem& physics = PhysicsSystem::Of(engine);
    physics.SyncTransforms();
    // The game's largest sweep buffer; larger callers get the nearest of these.
    std::array<SweepHit, 64> raw;
    // Asking for no more than the caller can hold keeps the copy below in bounds: a span of 10
    // asks for 10, one of 200 asks for 64.
    const std::size_t wanted = std::min(hits.size(), raw.size());
    const std::size_t n =
        physics.World().SphereCastAll(origin, radius, direction, maxDistance, mask, triggers,
                                      std::span<SweepHit>(raw.data(), wanted));
    // A separate write index closes the gaps left by skipped hits and keeps their order.
    std::size_t out = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (Collider* c = physics.Find(raw[i].userId))
            hits[out++] = {c, raw[i].point, raw[i].normal, raw[i].distance};
    }
    return out;
}

std::size_t Physics::OverlapSphere(Engine& engine, const glm::vec3& centre, float radius,
                                   std::span<Collider*> results, LayerMask mask,
                                   QueryTriggers triggers) {
    PhysicsSystem& physics = PhysicsSystem::Of(engine);
    physics.SyncTransforms();
    std::array<BodyId, 64> raw;
    const std::size_t wanted = std::min(results.size(), raw.size());
    const std::size_t n = physics.World().OverlapSphere(centre, radius, mask, triggers,
                                                        std::span<BodyId>(raw.data(), wanted));
    std::size_t out = 0;
    for (std::size_t i = 0; i < n; ++i) {
        std::uint64_t userId = 0;
        // Overlaps come back as body handles, so the user id takes one more lookup; a body the
        // world no longer knows is skipped.
        if (!physics.World().GetUserId(raw[i], userId)) continue;
        if (Collider* c = physics.Find(userId)) results[out++] = c;
    }
    return out;
}

}  // namespace islands
