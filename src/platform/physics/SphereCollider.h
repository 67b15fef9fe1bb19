/*
 * A sphere-shaped collider that keeps only its radius and derives its shape from that.
 */
#pragma once

#include "platform/physics/Collider.h"

#include <string>
#include <vector>

namespace islands {

class SphereCollider final : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius) {
        _radius = radius;
        // The radius is stored first because Shape() reads it.
        Rebuild();
    }
    void Describe(Fields& f) override;

protected:
    ShapeDesc Shape(const glm::vec3& scale) const override;

private:
    float _radius = 0.5f;
};

}  // namespace islands
