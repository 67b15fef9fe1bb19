/*
 * Converts directions to view angles in degrees and picks the points to look at, falling back to
 * one metre above the object's position when there is no collider.
 */
#include "Geometry.h"

#include "harvesting/MaterialSource.h"
#include "harvesting/ResourceImpactHandler.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"

#include <cmath>

namespace islands {

// 350 becomes -10, the shorter way round; exactly 180 or -180 is left as it is.
float WrapDegrees(float a) {
    while (a > 180.0f) a -= 360.0f;
    while (a < -180.0f) a += 360.0f;
    return a;
}

// Zero along +z, 90 along +x.
float YawOf(const glm::vec3& d) {
    return glm::degrees(std::atan2(d.x, d.z));
}

// Positive is downward: (0, -1, 1) gives 45.
float PitchOf(const glm::vec3& d) {
    return glm::degrees(std::atan2(-d.y, glm::length(glm::vec2(d.x, d.z))));
}

glm::vec3 CentreOf(Object& o) {
    if (auto* collider = o.GetComponent<Collider>()) return collider->WorldCenter();
    return o.GetTransform().Position() + glm::vec3(0, 1, 0);
}

glm::vec3 AimPointOf(MaterialSource& source) {
    if (auto* handler = source.GetObject().GetComponentInChildren<ResourceImpactHandler>()) {
        if (auto* collider = handler->GetComponent<Collider>()) return collider->WorldCenter();
    }
    return source.GetTransform().Position() + glm::vec3(0, 1, 0);
}

}  // namespace islands
