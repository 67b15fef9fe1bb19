/*
 * Passes the start and end of a character's conversation on to two audiences in turn: code
 * subscribed to the event first, then the actions bound in content.
 */
#include "platform/dialogue/DialogueSystemEvents.h"

#include "platform/core/ComponentRegistry.h"

namespace islands {

void DialogueSystemEvents::Describe(Fields& f) {
    f.Field("_onConversationStart", _onConversationStart);
    f.Field("_onConversationEnd", _onConversationEnd);
}

void DialogueSystemEvents::OnConversationStart(const Conversation& conversation) {
    ConversationStartEvent.Raise(conversation);
    ActionCall::InvokeAll(_onConversationStart);
}

void DialogueSystemEvents::OnConversationEnd(const Conversation& conversation) {
    ConversationEndEvent.Raise(conversation);
    ActionCall::InvokeAll(_onConversationEnd);
}

ISLANDS_REGISTER_COMPONENT(DialogueSystemEvents)

}  // namespace islands
