/*
 * Starts a timed turn to the authored local rotation each time content calls "Animate".
 */
#include "scene/AnimRotation.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "scene/LocalTurn.h"

namespace islands {

void AnimRotation::Describe(Fields& f) {
    f.Field("_endRotationEuler", _endRotationEuler);
    f.Field("_animTime", _animTime);
    f.Operation("Animate", [this] { Animate(); });
}

void AnimRotation::Animate() {
    // The angles are authored in degrees, while glm::quat takes radians.
    StartRoutine(TurnLocalRotation(*this, glm::quat(glm::radians(_endRotationEuler)), _animTime));
}

ISLANDS_REGISTER_COMPONENT(AnimRotation)

}  // namespace islands
