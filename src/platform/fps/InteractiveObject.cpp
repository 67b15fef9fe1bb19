/*
 * Runs the use of an object and tracks whether an aim rests on it. Use notifies listeners in code
 * first and the authored actions second, while the cursor methods turn repeated calls into single
 * events by way of a flag.
 */
#include "platform/fps/InteractiveObject.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"

namespace islands {

void InteractiveObject::Describe(Fields& f) {
    f.Field("_tooltipName", _tooltipName);
    f.Field("_tooltipAction", _tooltipAction);
    f.Field("_usedActions", _usedActions);
    f.OperationString("SetTooltipName", [this](const std::string& s) { SetTooltipName(s); });
    f.OperationString("SetTooltipAction", [this](const std::string& s) { SetTooltipAction(s); });
}

bool InteractiveObject::Use(FpsCharacter& character) {
    if (!IsActiveAndEnabled()) return false;
    // The actions are copied: one of them may destroy this object.
    const std::vector<ActionCall> actions = _usedActions;
    // The copy is already taken here, so a handler that changes the authored list does not alter
    // what runs now.
    UsedEvent.Raise(character);
    ActionCall::InvokeAll(actions);
    return true;
}

void InteractiveObject::CursorEnter() {
    if (_underCursor) return;
    // Set before the event, so a handler that asks IsUnderCursor sees the new state.
    _underCursor = true;
    CursorEnterEvent.Raise();
}

void InteractiveObject::CursorExit() {
    if (!_underCursor) return;
    _underCursor = false;
    CursorExitEvent.Raise();
}

ISLANDS_REGISTER_COMPONENT(InteractiveObject)

}  // namespace islands
