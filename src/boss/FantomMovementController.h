#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace islands {

class FloatingAnim;

/// The boss's flight and turning: straight to a point in its entrance, then turning (and
/// tilting) after the player at the chase or the attack speed.
class FantomMovementController final : public Component {
public:
    void HandleMoveTo(const glm::vec3& position);
    bool IsTargetReached(const glm::vec3& target, float distanceError) const;
    void HandleChaseRotation(const glm::vec3& target) {
        HandleRotation(target, _chaseRotationSpeed);
    }
    void HandleAttackRotation(const glm::vec3& target) {
        HandleRotation(target, _attackRotationSpeed);
    }
    void HandleRotation(const glm::vec3& target, float rotationSpeed);
    void EnableFloating(bool enable);

    void Describe(Fields& f) override;
    void Start() override;

private:
    float _moveSpeed = 4.0f;
    float _chaseRotationSpeed = 60.0f;
    float _attackRotationSpeed = 25.0f;
    float _maxAngleError = 2.0f;
    FloatingAnim* _floating = nullptr;
};

}  // namespace islands
