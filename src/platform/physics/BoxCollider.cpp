/*
 * Gives the box's size with its allowed range after the shared collider fields, and registers the
 * component.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"

namespace islands {

void BoxCollider::Describe(Fields& f) {
    DescribeBase(f);
    f.Field("_size", _size, Fields::Range::Positive(MaxShapeExtent));
}

ISLANDS_REGISTER_COMPONENT(BoxCollider)

}  // namespace islands
