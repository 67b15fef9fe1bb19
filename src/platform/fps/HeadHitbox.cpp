#include "platform/fps/HeadHitbox.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/content/Fields.h"

namespace islands {

void HeadHitbox::Describe(Fields& f) {
    f.Field("_damageMultiplier", _damageMultiplier);
}

ISLANDS_REGISTER_COMPONENT(HeadHitbox)

}  // namespace islands
