/*
 * Counts down from each enabling and then deactivates its own object.
 */
#include "scene/HideTimer.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace islands {

void HideTimer::Describe(Fields& f) {
    f.Field("_hideTimeSec", _hideTimeSec);
}

void HideTimer::OnEnable() {
    _timer = _hideTimeSec;
}

void HideTimer::Update() {
    _timer -= GetEngine().GetTime().DeltaTime();
    // A hide time of zero or less hides the object at its first Update.
    if (_timer <= 0.0f) GetObject().SetActive(false);
}

ISLANDS_REGISTER_COMPONENT(HideTimer)

}  // namespace islands
