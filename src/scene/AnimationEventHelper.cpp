/*
 * Lets content call "OnEvent", which invokes the authored calls in Action.
 */
#include "scene/AnimationEventHelper.h"

#include "platform/core/ComponentRegistry.h"

namespace islands {

void AnimationEventHelper::Describe(Fields& f) {
    f.Field("Action", Action);
    f.Operation("OnEvent", [this] { OnEvent(); });
}

ISLANDS_REGISTER_COMPONENT(AnimationEventHelper)

}  // namespace islands
