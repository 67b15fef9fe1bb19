/*
 * Tracks carried items in two lists of references: everything held, and the quick slots that point
 * at some of it. Add puts an item in both when its slot is in range, and the selected index
 * decides which wieldable is active. Deselecting comes before selecting, so two wieldables are not
 * in hand together. Events run listeners in the middle of these steps, and the code checks
 * afterwards that the item or selection still stands.
 */
#include "platform/fps/FpsInventory.h"

#include "platform/base/Log.h"
#include "platform/content/Content.h"
#include "platform/content/Fields.h"
#include "platform/content/Template.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/fps/FpsItem.h"
#include "platform/fps/Wieldable.h"

#include <algorithm>

namespace islands {

void FpsInventory::Describe(Fields& f) {
    f.Field("_slotCount", _slotCount, Fields::Range::NonNegative());
    f.Field("_itemParent", _itemParent);
    f.OperationInt("SelectSlot", [this](int slot) { SelectSlot(slot); });
}

void FpsInventory::Awake() {
    if (_slotCount < 0) {
        Log::Error("FpsInventory on '{}': slot count must not be negative", GetObject().Path());
        _slotCount = 0;
    }
    // Sized once, so from here on a slot checked against _slotCount is also a valid index into
    // _slots.
    _slots.assign(static_cast<std::size_t>(_slotCount), Held{});
}

bool FpsInventory::Add(FpsItem& item) {
    // Entries of destroyed items are dropped before the duplicate check, so the list does not grow
    // with dead references.
    std::erase_if(_items, [](const Held& h) { return !h.Alive(); });
    if (std::any_of(_items.begin(), _items.end(), [&](const Held& h) { return h.item == &item; })) {
        return false;
    }
    // Token and slot number are both read before the event, since the item may no longer exist
    // when the listeners return.
    const std::weak_ptr<const void> life = item.LifeToken();
    const int slot = item.QuickSlot();
    _items.push_back({&item});
    ItemAddedEvent.Raise(item);
    // A listener may have destroyed the item at once; only a live one takes its slot.
    if (life.expired()) return true;
    Wieldable* wieldable = WieldableOf(&item);
    if (slot < 0 || slot >= _slotCount) {
        // An item without a slot can never be the selected one, so its wieldable is put away at
        // once.
        if (wieldable) wieldable->Deselect();
        return true;
    }
    // The replaced item loses only its slot; it stays in _items and is still found by identifier.
    FpsItem* replaced = SlotItem(slot);
    _slots[static_cast<std::size_t>(slot)] = {&item};
    if (slot == _selected) {
        if (Wieldable* old = WieldableOf(replaced); old && old != wieldable) old->Deselect();
        // Deselecting the old wieldable can run listeners too, so the new item's life is tested
        // again.
        if (wieldable && !life.expired()) wieldable->Select();
    } else if (wieldable) {
        wieldable->Deselect();
    }
    if (!life.expired()) SlotItemChangedEvent.Raise(slot, &item);
    return true;
}

FpsItem* FpsInventory::AddFromTemplate(const Template& source) {
    // Reading the identifier from the template first means a duplicate is found before any copy is
    // built.
    const std::optional<FpsItem::Authored> authored = FpsItem::ReadTemplate(source);
    if (!authored) return nullptr;
    if (FpsItem* held = FindByIdentifier(authored->identifier)) return held;
    Content* content = Content::Current();
    if (!content) {
        Log::Error("FpsInventory on '{}': no content to copy '{}' from", GetObject().Path(),
                   source.Name());
        return nullptr;
    }
    Object* copy = content->Instantiate(source, _itemParent ? _itemParent : &GetObject());
    if (!copy) return nullptr;
    FpsItem* item = copy->GetComponent<FpsItem>();
    if (!item) {
        Log::Error("FpsInventory on '{}': the copy of '{}' has no FpsItem", GetObject().Path(),
                   source.Name());
        // Without this the useless copy would remain under the item parent.
        GetEngine().Destroy(copy);
        return nullptr;
    }
    Add(*item);
    return item;
}

Wieldable* FpsInventory::WieldableOf(FpsItem* item) {
    return item ? item->GetComponent<Wieldable>() : nullptr;
}

Wieldable* FpsInventory::SelectedWieldable() const {
    return WieldableOf(SelectedItem());
}

FpsItem* FpsInventory::FindByIdentifier(int identifier) const {
    for (const Held& h : _items) {
        if (h.Alive() && h.item->Identifier() == identifier) return h.item.Get();
    }
    return nullptr;
}

std::vector<FpsItem*> FpsInventory::Items() const {
    std::vector<FpsItem*> out;
    for (const Held& h : _items) {
        if (h.Alive()) out.push_back(h.item.Get());
    }
    return out;
}

FpsItem* FpsInventory::SlotItem(int slot) const {
    // Also covers the unselected state: with _selected at -1, SelectedItem() gives none.
    if (slot < 0 || slot >= static_cast<int>(_slots.size())) return nullptr;
    const Held& h = _slots[static_cast<std::size_t>(slot)];
    return h.item.Get();
}

void FpsInventory::SelectSlot(int slot) {
    if (slot < 0 || slot >= _slotCount) {
        Log::Error("FpsInventory on '{}': no quick slot {} (it has {})", GetObject().Path(), slot,
                   _slotCount);
        return;
    }
    if (slot == _selected) return;
    // Has to be read before _selected changes, because SelectedWieldable() looks through that
    // index.
    Wieldable* previous = SelectedWieldable();
    _selected = slot;
    Wieldable* next = SelectedWieldable();
    if (previous && previous != next) previous->Deselect();
    // A deselect listener may have changed the selection again; the latest one stands.
    if (_selected != slot) return;
    if (next) next->Select();
    SlotChangedEvent.Raise(slot, SelectedItem());
}

void FpsInventory::SelectNextHeld(int direction) {
    if (_slotCount == 0 || direction == 0) return;
    const int step = direction > 0 ? 1 : -1;
    // With nothing selected, a forward search starts at slot 0. A backward one counts from 0, so
    // with 10 slots it tries slot 9 first.
    const int from = _selected < 0 ? (step > 0 ? -1 : 0) : _selected;
    for (int i = 1; i <= _slotCount; ++i) {
        // C++ keeps the sign in a remainder: from slot 0 stepping back, -1 % 10 is -1, and adding
        // 10 before the second remainder gives 9.
        const int slot = ((from + step * i) % _slotCount + _slotCount) % _slotCount;
        // Coming back round to the selected slot means no other slot holds an item. With no
        // selection this never matches and the loop count ends the search.
        if (slot == _selected) return;
        if (SlotItem(slot)) {
            SelectSlot(slot);
            return;
        }
    }
}

ISLANDS_REGISTER_COMPONENT(FpsInventory)

}  // namespace islands
