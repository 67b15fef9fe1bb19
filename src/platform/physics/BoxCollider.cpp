#include "platform/physics/BoxCollider.h"

#include "platform/ComponentRegistry.h"
#include "platform/Fields.h"

namespace islands {

void BoxCollider::Describe(Fields& f) {
    DescribeBase(f);
    f.Field("_size", _size);
}

ISLANDS_REGISTER_COMPONENT(BoxCollider)

}  // namespace islands
