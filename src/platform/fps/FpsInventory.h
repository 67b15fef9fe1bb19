#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

#include <memory>
#include <vector>

namespace islands {

class FpsItem;

/// The items a character carries, and its quick slots: a fixed row of slots, each holding at
/// most one item (the one whose QuickSlot() names it), one of them selected.
class FpsInventory final : public Component {
public:
    static constexpr int DefaultSlotCount = 10;

    void Describe(Fields& f) override;

    /// Adds the item (once; adding a held item again does nothing and returns false) and
    /// raises ItemAddedEvent. An item with a quick slot in range takes that slot, replacing
    /// what was there, and SlotItemChangedEvent follows.
    bool Add(FpsItem& item);
    /// The first held item with that identifier, or none.
    FpsItem* FindByIdentifier(int identifier) const;
    /// The held items still alive, in the order they were added.
    std::vector<FpsItem*> Items() const;

    int SlotCount() const { return _slotCount; }
    /// The item in a slot, or none (also for a slot out of range).
    FpsItem* SlotItem(int slot) const;
    /// Selects a slot (0 to SlotCount() - 1) and raises SlotChangedEvent when the selection
    /// changed; a slot out of range is logged and skipped.
    void SelectSlot(int slot);
    /// -1 until a slot is selected.
    int SelectedSlot() const { return _selected; }
    FpsItem* SelectedItem() const { return SlotItem(_selected); }

    Event<FpsItem&> ItemAddedEvent;
    Event<int> SlotChangedEvent;
    /// (slot, item now in it).
    Event<int, FpsItem*> SlotItemChangedEvent;

private:
    struct Held {
        FpsItem* item;
        std::weak_ptr<const void> life;
        bool Alive() const { return !life.expired(); }
    };

    void Awake() override;

    int _slotCount = DefaultSlotCount;
    int _selected = -1;
    std::vector<Held> _items;
    std::vector<Held> _slots;
};

}  // namespace islands
