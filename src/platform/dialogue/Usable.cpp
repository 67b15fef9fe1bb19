/*
 * Turns the cursor events of the InteractiveObject beside it into a selected flag and paired
 * select and deselect events.
 */
#include "platform/dialogue/Usable.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/fps/InteractiveObject.h"

namespace islands {

void Usable::Describe(Fields& f) {
    f.Field("_overrideName", _overrideName);
}

void Usable::Start() {
    auto* interactive = GetComponent<InteractiveObject>();
    if (!interactive) return;
    _enter = interactive->CursorEnterEvent.SubscribeScoped(LifeToken(), [this] {
        if (!Enabled()) return;
        _selected = true;
        SelectedEvent.Raise();
    });
    _exit = interactive->CursorExitEvent.SubscribeScoped(LifeToken(), [this] {
        // Tests the flag and not Enabled(): a component disabled while selected is still
        // deselected, and an enter skipped while disabled raises no unmatched DeselectedEvent.
        if (!_selected) return;
        _selected = false;
        DeselectedEvent.Raise();
    });
}

ISLANDS_REGISTER_COMPONENT(Usable)

}  // namespace islands
