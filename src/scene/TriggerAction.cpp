/*
 * Invokes its actions when an object with the target tag enters, and remembers that it has done
 * so.
 */
#include "scene/TriggerAction.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"

namespace islands {

void TriggerAction::Describe(Fields& f) {
    f.Field("_isOneTime", _isOneTime);
    f.Field("_targetTag", _targetTag);
    f.Field("_action", _action);
}

void TriggerAction::OnTriggerEnter(Object& other) {
    if ((_isUsed && _isOneTime) || other.Tag() != _targetTag) return;
    // Set before the actions run, so they already see IsUsed() as true and cannot set off a
    // one-time trigger again.
    _isUsed = true;
    ActionCall::InvokeAll(_action);
}

ISLANDS_REGISTER_COMPONENT(TriggerAction)

}  // namespace islands
