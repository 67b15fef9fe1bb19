#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace islands {

/// Turns its object between an open and a closed local rotation on request (hangar doors).
class Rotatable final : public Component {
public:
    void SetOpen(bool open);
    /// Turns towards the open or closed angles, interrupting a running turn. The turn ends on
    /// its last frame's step, a hair short of the target, as the doors always have.
    void Animate(bool open);

    void Describe(Fields& f) override;

private:
    glm::vec3 _eulerOpened{0.0f};
    glm::vec3 _eulerClosed{0.0f};
    float _animTime = 1.0f;
};

}  // namespace islands
