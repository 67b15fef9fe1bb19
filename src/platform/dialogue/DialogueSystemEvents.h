#pragma once

#include "platform/content/ActionCall.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <vector>

namespace islands {

class Conversation;

/// What a character hears of its own conversations: start and end events for code, and
/// authored actions bound to them in content (a merchant's shop opening at the end).
class DialogueSystemEvents final : public Component {
public:
    Event<const Conversation&> ConversationStartEvent;
    Event<const Conversation&> ConversationEndEvent;

    /// Called by the dialogue system.
    void OnConversationStart(const Conversation& conversation);
    void OnConversationEnd(const Conversation& conversation);

    void Describe(Fields& f) override;

private:
    std::vector<ActionCall> _onConversationStart;
    std::vector<ActionCall> _onConversationEnd;
};

}  // namespace islands
