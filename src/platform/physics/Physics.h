#pragma once

#include "platform/physics/PhysicsTypes.h"

#include <span>

namespace islands {

class Collider;
class Engine;

/// What a ray or a sweep struck.
struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

/// Scene queries of an engine's physics (a component passes its own `GetEngine()`). Triggers are
/// hit unless asked otherwise, as engines usually do; the hit lists go into the caller's fixed
/// buffers. Colliders moved since the last physics step are found where they are now.
class Physics {
public:
    static bool Raycast(Engine& engine, const glm::vec3& origin, const glm::vec3& direction,
                        float maxDistance, RaycastHit& hit, LayerMask mask = AllLayers,
                        QueryTriggers triggers = QueryTriggers::Collide);
    /// Every collider the swept sphere touches, nearest first, at most hits.size().
    static std::size_t SphereCastAll(Engine& engine, const glm::vec3& origin, float radius,
                                     const glm::vec3& direction, float maxDistance,
                                     std::span<RaycastHit> hits, LayerMask mask = AllLayers,
                                     QueryTriggers triggers = QueryTriggers::Collide);
    static std::size_t OverlapSphere(Engine& engine, const glm::vec3& centre, float radius,
                                     std::span<Collider*> results, LayerMask mask = AllLayers,
                                     QueryTriggers triggers = QueryTriggers::Collide);
};

}  // namespace islands
