/*
 * Holds a box's full edge lengths and rebuilds the body when they change.
 */
#pragma once

#include "platform/physics/Collider.h"

#include <string>
#include <vector>

namespace islands {

class BoxCollider final : public Collider {
public:
    const glm::vec3& Size() const { return _size; }
    void SetSize(const glm::vec3& size) {
        _size = size;
        Rebuild();
    }
    void Describe(Fields& f) override;

protected:
    ShapeDesc Shape(const glm::vec3& scale) const override {
        // Size 2 at scale 3 gives a half extent of 3.
        return ShapeDesc::Box(0.5f * _size * scale);
    }

private:
    glm::vec3 _size{1.0f};
};

}  // namespace islands
