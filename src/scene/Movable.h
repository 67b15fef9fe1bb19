#pragma once

#include "platform/core/Component.h"
#include "platform/tween/AnimationCurve.h"

#include <glm/glm.hpp>

namespace islands {

/// Slides its object between two local positions on request (a pit's wall, falling rocks).
class Movable final : public Component {
public:
    /// Jumps to the start position (true) or the end position (false).
    void SetPosition(bool start);
    /// Slides from wherever the object is to the start (true) or end (false) position; a new
    /// request interrupts the running one.
    void Move(bool start);

    void Describe(Fields& f) override;

private:
    Routine MoveRoutine(glm::vec3 target);

    float _animDuration = 1.0f;
    AnimationCurve _ease{{{0.0f, 0.0f}, {1.0f, 1.0f}}};
    glm::vec3 _starPosLocal{0.0f};
    glm::vec3 _endPosLocal{0.0f};
};

}  // namespace islands
