/*
 * Filters trigger entries and exits by the other object's tag and invokes the matching list of
 * actions. No bodies are counted: two matching bodies entering run the enter actions twice.
 */
#include "scene/SimpleTrigger.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"

#include <algorithm>

namespace islands {

void SimpleTrigger::Describe(Fields& f) {
    f.Field("_targetTags", _targetTags);
    f.Field("_enterAction", _enterAction);
    f.Field("_exitAction", _exitAction);
}

bool SimpleTrigger::Matches(const Object& other) const {
    // One equal tag is enough; an empty tag list matches nothing.
    return std::find(_targetTags.begin(), _targetTags.end(), other.Tag()) != _targetTags.end();
}

void SimpleTrigger::OnTriggerEnter(Object& other) {
    if (Matches(other)) ActionCall::InvokeAll(_enterAction);
}

void SimpleTrigger::OnTriggerExit(Object& other) {
    if (Matches(other)) ActionCall::InvokeAll(_exitAction);
}

ISLANDS_REGISTER_COMPONENT(SimpleTrigger)

}  // namespace islands
