/*
 * Sets an object to one of two authored local rotations, either directly or through the shared
 * TurnLocalRotation routine, which blends from the current rotation.
 */
#include "scene/Rotatable.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Transform.h"
#include "scene/LocalTurn.h"

namespace islands {

void Rotatable::Describe(Fields& f) {
    f.Field("_eulerOpened", _eulerOpened);
    f.Field("_eulerClosed", _eulerClosed);
    f.Field("_animTime", _animTime);
    f.OperationBool("SetOpen", [this](bool open) { SetOpen(open); });
    f.OperationBool("Animate", [this](bool open) { Animate(open); });
}

void Rotatable::SetOpen(bool open) {
    GetTransform().SetLocalEulerAngles(open ? _eulerOpened : _eulerClosed);
}

void Rotatable::Animate(bool open) {
    // A turn still running would fight the new one over the same rotation.
    StopAllRoutines();
    const glm::vec3& euler = open ? _eulerOpened : _eulerClosed;
    // The angles are authored in degrees, while glm builds the quaternion from radians. The
    // routine takes it by value, so it outlives this call.
    StartRoutine(TurnLocalRotation(*this, glm::quat(glm::radians(euler)), _animTime));
}

ISLANDS_REGISTER_COMPONENT(Rotatable)

}  // namespace islands
