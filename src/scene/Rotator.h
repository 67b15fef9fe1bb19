#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace islands {

/// Spins its object about its own axes at a constant rate (rocks, props).
class Rotator final : public Component {
public:
    void Describe(Fields& f) override;
    void Update() override;

private:
    glm::vec3 rot{0.0f};  // degrees per second, Euler angles in local space
};

}  // namespace islands
