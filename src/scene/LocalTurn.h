#pragma once

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

#include <glm/gtc/quaternion.hpp>

namespace islands {

/// Turns the owner's local rotation towards `target` over `duration` game seconds by a
/// spherical blend, one step at the end of each frame. It stops after the last step without
/// setting the target exactly: doors and props rest where that step left them.
inline Routine TurnLocalRotation(Component& owner, glm::quat target, float duration) {
    Transform& transform = owner.GetTransform();
    const glm::quat origin = transform.LocalRotation();
    float timer = duration;
    while (timer > 0.0f) {
        transform.SetLocalRotation(glm::slerp(origin, target, 1.0f - timer / duration));
        timer -= owner.GetEngine().GetTime().DeltaTime();
        co_await Wait::EndOfFrame();
    }
}

}  // namespace islands
