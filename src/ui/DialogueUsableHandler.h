#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <string>

namespace islands {

class DialogueSystemEvents;
class Usable;

/// Connects a character the player can talk to with the interface: its localized name, the
/// interact button while the aim rests on it, and its portrait during its conversations.
class DialogueUsableHandler final : public Component {
public:
    Usable* Npc();
    DialogueSystemEvents* DialogueEvents();
    const std::string& NameKey() const { return _nameKey; }

    void Describe(Fields& f) override;
    void OnEnable() override;
    void Start() override;

private:
    std::string _nameKey;
    Usable* _usable = nullptr;
    DialogueSystemEvents* _dialogueEvents = nullptr;
    ScopedSubscription _started;
    ScopedSubscription _ended;
    ScopedSubscription _selected;
    ScopedSubscription _deselected;
};

}  // namespace islands
