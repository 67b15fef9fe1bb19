/*
 * Adds a small local turn each frame, scaled by the frame's time so the rate does not depend on
 * the frame rate.
 */
#include "scene/Rotator.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

#include <glm/gtc/quaternion.hpp>

namespace islands {

void Rotator::Describe(Fields& f) {
    f.Field("rot", rot);
}

void Rotator::Update() {
    const glm::vec3 step = rot * GetEngine().GetTime().DeltaTime();
    Transform& t = GetTransform();
    // Multiplying on the right applies the step about the object's own axes. A rate of 90 on y
    // with a 0.02 s frame adds 1.8 degrees.
    t.SetLocalRotation(t.LocalRotation() * glm::quat(glm::radians(step)));
}

ISLANDS_REGISTER_COMPONENT(Rotator)

}  // namespace islands
