#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <string>

namespace islands {

/// Marks a character the player can talk to: the name it is shown with in conversations, and
/// selection as the player's aim rests on it and leaves it (through the interactive object on
/// the same object).
class Usable final : public Component {
public:
    const std::string& DisplayName() const { return _overrideName; }
    void SetDisplayName(std::string name) { _overrideName = std::move(name); }
    bool IsSelected() const { return _selected; }

    Event<> SelectedEvent;
    Event<> DeselectedEvent;

    void Describe(Fields& f) override;
    void Start() override;

private:
    std::string _overrideName;
    bool _selected = false;
    ScopedSubscription _enter;
    ScopedSubscription _exit;
};

}  // namespace islands
