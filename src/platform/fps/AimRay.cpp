/*
 * Finds what a ray strikes beyond the body of the one casting it, and builds the layer mask such
 * rays are filtered with. Cast() gathers up to 16 hits and keeps the first acceptable one, so its
 * answer is the nearest only because it relies on RaycastAll() to list them in that order.
 */
#include "platform/fps/AimRay.h"

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

#include <array>

namespace islands {

bool AimRay::Cast(Engine& engine, const glm::vec3& origin, const glm::vec3& direction, float range,
                  LayerMask mask, QueryTriggers triggers, const Object* ignore, RaycastHit& hit) {
    // The negated comparison refuses a NaN range too.
    if (!(range > 0.0f) || mask == 0) return false;
    PhysicsSystem& physics = PhysicsSystem::Of(engine);
    // The character's own capsule and limbs are the only things expected in front of the
    // real target, so a short list is enough.
    std::array<RayHit, 16> raw;
    const std::size_t n = physics.World().RaycastAll(origin, direction, range, mask, triggers, raw);
    for (std::size_t i = 0; i < n; ++i) {
        Collider* collider = physics.Find(raw[i].userId);
        if (!collider) continue;
        const Object& struck = collider->GetObject();
        if (ignore && (&struck == ignore || struck.IsChildOf(*ignore))) continue;
        // The caller's hit is written only here, so it keeps its old contents when false is
        // returned.
        hit = {collider, raw[i].point, raw[i].normal, raw[i].distance};
        return true;
    }
    return false;
}

LayerMask AimRay::MaskOf(Engine& engine, const std::vector<std::string>& layerNames,
                         std::string_view owner) {
    if (layerNames.empty()) return AllLayers;
    // If no name is known the mask stays 0, which Cast() refuses: a misspelt list hits nothing,
    // while an empty one hits every layer.
    LayerMask mask = 0;
    for (const std::string& name : layerNames) {
        const int layer = engine.GetLayers().NameToLayer(name);
        if (layer < 0) {
            Log::Error("{}: no layer named '{}'", owner, name);
            continue;
        }
        mask |= LayerBit(static_cast<std::uint32_t>(layer));
    }
    return mask;
}

}  // namespace islands
