#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <string>

namespace islands {

class Conversation;
class FpsCharacter;

/// Starts a conversation with the character it sits on: when the player uses it (through the
/// interactive object on the same object), when a body with the trigger tag enters its
/// volume, or when code fires it. A disabled trigger starts nothing.
class DialogueSystemTrigger final : public Component {
public:
    /// Starts the conversation now; false when disabled or it has none.
    bool Fire(Object* conversant = nullptr);
    const Conversation* GetConversation() const { return _conversation; }

    void Describe(Fields& f) override;
    void Start() override;
    void OnTriggerEnter(Object& other) override;

private:
    const Conversation* _conversation = nullptr;
    std::string _trigger = "OnUse";  // "OnUse", "OnTriggerEnter" or "Fired"
    std::string _tag = "Player";
    ScopedSubscription _used;
};

}  // namespace islands
