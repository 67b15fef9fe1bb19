#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace islands {

/// Turns its object once to a fixed local rotation when a scene event asks. A second request
/// does not stop the first: both write the rotation until they end.
class AnimRotation final : public Component {
public:
    void Animate();

    void Describe(Fields& f) override;

private:
    glm::vec3 _endRotationEuler{0.0f};
    float _animTime = 1.0f;
};

}  // namespace islands
