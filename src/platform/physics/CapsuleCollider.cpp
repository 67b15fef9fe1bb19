/*
 * Describes the capsule's fields and turns its scaled size into a shape, the wider horizontal
 * scale setting the radius.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"

#include <algorithm>

namespace islands {

void CapsuleCollider::Describe(Fields& f) {
    DescribeBase(f);
    f.Field("_radius", _radius, Fields::Range::Positive(MaxShapeExtent));
    f.Field("_height", _height, Fields::Range::Positive(MaxShapeExtent));
}

ShapeDesc CapsuleCollider::Shape(const glm::vec3& scale) const {
    const float radius = _radius * std::max(scale.x, scale.z);
    const float height = _height * scale.y;
    // Height 2 and radius 0.5 pass 1; a height below the diameter passes 0.
    return ShapeDesc::Capsule(radius, std::max(0.0f, height - 2.0f * radius));
}

ISLANDS_REGISTER_COMPONENT(CapsuleCollider)

}  // namespace islands
