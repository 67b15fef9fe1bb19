/*
 * Turns a wheel by the distance that SplineAgent reports for each step.
 */
#include "factory/Wheel.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Transform.h"

#include <glm/gtc/quaternion.hpp>

namespace islands {

void Wheel::Describe(Fields& f) {
    f.Field("_distanceToAngleRatio", _distanceToAngleRatio);
}

void Wheel::Rotate(float distanceDelta) {
    // At the default ratio of 90, a step of 0.5 units turns the wheel by 45 degrees.
    const float degrees = _distanceToAngleRatio * distanceDelta;
    Transform& t = GetTransform();
    // Multiplying on the right turns the wheel about its own x axis, whatever its present
    // rotation.
    t.SetLocalRotation(t.LocalRotation() *
                       glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f)));
}

ISLANDS_REGISTER_COMPONENT(Wheel)

}  // namespace islands
