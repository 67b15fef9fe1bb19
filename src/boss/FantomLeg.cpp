/*
 * After a delay of its own, starts the swing of the animations found among its children, each at
 * an angle scaled by its place in the list.
 */
#include "boss/FantomLeg.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "scene/RotateLoopAnim.h"

#include <cmath>

namespace islands {

void FantomLeg::Describe(Fields& f) {
    f.Field("_delay", _delay);
    f.Field("_baseAngle", _baseAngle);
    f.Field("_childRatio", _childRatio);
    f.Field("_periodSec", _periodSec);
    f.Field("_ease", _ease);
}

void FantomLeg::Awake() {
    _childs.clear();
    GetObject().GetComponentsInChildren(_childs, true);
}

void FantomLeg::Start() {
    StartRoutine(StartSwinging());
}

Routine FantomLeg::StartSwinging() {
    co_await Wait::Seconds(_delay);
    for (std::size_t i = 0; i < _childs.size(); ++i) {
        // The ratio is raised to the index, so with the defaults the first three segments get 20,
        // 14 and 9.8.
        _childs[i]->Init(_periodSec, _ease,
                         _baseAngle * std::pow(_childRatio, static_cast<float>(i)));
    }
}

ISLANDS_REGISTER_COMPONENT(FantomLeg)

}  // namespace islands
