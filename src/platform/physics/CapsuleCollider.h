/*
 * Holds an upright capsule's radius and full height and rebuilds the body when they change.
 */
#pragma once

#include "platform/physics/Collider.h"

#include <string>
#include <vector>

namespace islands {

/// Upright along Y; the height counts the round ends.
class CapsuleCollider final : public Collider {
public:
    float Radius() const { return _radius; }
    float Height() const { return _height; }
    void SetSize(float radius, float height) {
        _radius = radius;
        _height = height;
        // Both values are set before the single rebuild, so no body comes from a mixed pair.
        Rebuild();
    }
    void Describe(Fields& f) override;

protected:
    ShapeDesc Shape(const glm::vec3& scale) const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
};

}  // namespace islands
