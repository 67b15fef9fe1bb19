#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace islands {

/// Marks the framework's spawn object so the checkpoints can move it.
class MySpawnpointHandler final : public Component {
public:
    void Awake() override;
    /// Back to where the level put it, for when no checkpoint stands in place.
    void ResetToAuthoredPose();

private:
    glm::vec3 _authoredPosition{0.0f};
    glm::quat _authoredRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace islands
