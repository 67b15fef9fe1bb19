#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace islands {

class Object;

/// Marks a head: hits on it are critical, and their damage is scaled by the multiplier before
/// it reaches the damage handler above. The head is either its object's own collider, or, with
/// no collider there, a box (`_size` about `_center`, in its object's space) on the collider of
/// the object just above: a shot at that collider is on the head when it passes through the box
/// before it reaches the collider. A head that walks with a crowd then costs the physics
/// nothing until it is shot at.
class HeadHitbox final : public Component {
public:
    void Describe(Fields& f) override;

    float DamageMultiplier() const { return _damageMultiplier; }

    /// The head a shot from `origin` along `direction` that struck `struck` at `point` is on:
    /// the struck object's own, or a box head among its children; null for none.
    static const HeadHitbox* Struck(const Object& struck, const glm::vec3& origin,
                                    const glm::vec3& direction, const glm::vec3& point);

private:
    /// The ray enters the box no later than it reaches `point`.
    bool BoxCrossed(const glm::vec3& origin, const glm::vec3& direction,
                    const glm::vec3& point) const;

    float _damageMultiplier = 1.0f;
    glm::vec3 _size{0.0f};
    glm::vec3 _center{0.0f};
};

}  // namespace islands
