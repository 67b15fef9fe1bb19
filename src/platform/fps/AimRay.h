#pragma once

#include "platform/physics/Physics.h"

#include <string>
#include <string_view>
#include <vector>

namespace islands {

class Engine;
class Object;

/// The ray the first-person controls aim with (shots, the use key): the nearest collider along
/// it that does not belong to the one aiming, so a ray from the eyes passes through the
/// character's own body.
class AimRay {
public:
    /// Skips colliders on `ignore` and its children; returns false when nothing else is hit.
    static bool Cast(Engine& engine, const glm::vec3& origin, const glm::vec3& direction,
                     float range, LayerMask mask, QueryTriggers triggers, const Object* ignore,
                     RaycastHit& hit);

    /// The mask of authored layer names; an empty list means every layer, and a name no layer
    /// has is logged (naming `owner`) and adds nothing.
    static LayerMask MaskOf(Engine& engine, const std::vector<std::string>& layerNames,
                            std::string_view owner);
};

}  // namespace islands
