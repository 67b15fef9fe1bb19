#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace islands {

class RagdollPart;

/// A creature's limbs: animated (kinematic, no colliders of their own) while it lives,
/// physical once it dies limp.
class RagdollController final : public Component {
public:
    void Describe(Fields& f) override;
    void Awake() override;
    void EnableRagdoll(bool enable);
    /// Pushes every limb away from the point, falling off to nothing 10 units away.
    void AddForce(const glm::vec3& sourcePoint, float force);
    const std::vector<RagdollPart*>& Parts() const { return _parts; }

private:
    Object* _rootBone = nullptr;
    std::vector<RagdollPart*> _parts;
};

}  // namespace islands
