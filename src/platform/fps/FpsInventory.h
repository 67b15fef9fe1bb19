#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <memory>
#include <vector>

namespace islands {

class FpsItem;
class Object;
class Template;
class Wieldable;

/// The items a character carries, and its quick slots: a fixed row of slots, each holding at
/// most one item (the one whose QuickSlot() names it), one of them selected. A Wieldable item
/// is in the character's hands (selected, its object active) exactly while its slot is the
/// selected one; every other held wieldable is deselected and its object inactive.
class FpsInventory final : public Component {
public:
    static constexpr int DefaultSlotCount = 10;

    void Describe(Fields& f) override;

    /// Adds the item (once; adding a held item again does nothing and returns false) and
    /// raises ItemAddedEvent. An item with a quick slot in range takes that slot, replacing
    /// what was there, and SlotItemChangedEvent follows.
    bool Add(FpsItem& item);
    /// Adds a copy of an item template (made under the authored item parent, or this object)
    /// and returns it. When an item with the template's identifier is already held, that item
    /// stays as it is, no copy is made, and it is returned: a weapon picked up again after a
    /// respawn is not carried twice. None (and logged) without content or a template FpsItem.
    FpsItem* AddFromTemplate(const Template& source);
    /// The first held item with that identifier, or none.
    FpsItem* FindByIdentifier(int identifier) const;
    /// The held items still alive, in the order they were added.
    std::vector<FpsItem*> Items() const;

    int SlotCount() const { return _slotCount; }
    /// The item in a slot, or none (also for a slot out of range).
    FpsItem* SlotItem(int slot) const;
    /// Selects a slot (0 to SlotCount() - 1), an empty one too: the previous slot's wieldable
    /// is deselected, the new slot's selected, then SlotChangedEvent is raised. Selecting the
    /// selected slot again does nothing; a slot out of range is logged and skipped.
    void SelectSlot(int slot);
    /// Selects the next (or, with a negative step, previous) slot that holds an item, wrapping
    /// round; does nothing when no other slot holds one.
    void SelectNextHeld(int direction = 1);
    /// -1 until a slot is selected.
    int SelectedSlot() const { return _selected; }
    FpsItem* SelectedItem() const { return SlotItem(_selected); }
    /// The wieldable of the selected slot's item, or none.
    Wieldable* SelectedWieldable() const;

    Event<FpsItem&> ItemAddedEvent;
    /// (slot now selected, its item or none).
    Event<int, FpsItem*> SlotChangedEvent;
    /// (slot, item now in it).
    Event<int, FpsItem*> SlotItemChangedEvent;

private:
    struct Held {
        Ref<FpsItem> item;
        bool Alive() const { return static_cast<bool>(item); }
    };

    void Awake() override;
    static Wieldable* WieldableOf(FpsItem* item);

    int _slotCount = DefaultSlotCount;
    Object* _itemParent = nullptr;
    int _selected = -1;
    std::vector<Held> _items;
    std::vector<Held> _slots;
};

}  // namespace islands
