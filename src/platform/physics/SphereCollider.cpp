/*
 * Exposes a sphere's radius as a field and builds the physics shape from it.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"

#include <algorithm>

namespace islands {

void SphereCollider::Describe(Fields& f) {
    DescribeBase(f);
    f.Field("_radius", _radius, Fields::Range::Positive(MaxShapeExtent));
}

ShapeDesc SphereCollider::Shape(const glm::vec3& scale) const {
    // A sphere cannot stretch, so the largest axis wins: 0.5 at scale (1, 3, 2) gives 1.5.
    return ShapeDesc::Sphere(_radius * std::max({scale.x, scale.y, scale.z}));
}

ISLANDS_REGISTER_COMPONENT(SphereCollider)

}  // namespace islands
