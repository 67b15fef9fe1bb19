#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace islands {

class FpsCharacter;
class FpsItem;

/// An item the character holds in its hands when its quick slot is selected: a weapon, a tool.
/// Its object is active exactly while it is selected (the inventory selects and deselects it),
/// so everything on it (a firearm, its model) works only in the character's hands.
class Wieldable final : public Component {
public:
    bool IsSelected() const { return _selected; }
    /// Activates the object, then raises SelectedEvent (when it was not selected).
    void Select();
    /// Raises DeselectedEvent (when it was selected) while the object is still active, then
    /// deactivates the object.
    void Deselect();

    /// The character it belongs to: the first one up its parents, or none.
    FpsCharacter* Wielder() const;
    /// The item on the same object, or none.
    FpsItem* Item() const;

    Event<> SelectedEvent;
    Event<> DeselectedEvent;

private:
    bool _selected = false;
};

}  // namespace islands
