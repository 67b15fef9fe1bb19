#include "platform/physics/BoxCollider.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/content/Fields.h"

namespace islands {

void BoxCollider::Describe(Fields& f) {
    DescribeBase(f);
    f.Field("_size", _size);
}

ISLANDS_REGISTER_COMPONENT(BoxCollider)

}  // namespace islands
