#include "platform/fps/FpsInventory.h"

#include "platform/ComponentRegistry.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/fps/FpsItem.h"

#include <algorithm>

namespace islands {

void FpsInventory::Describe(Fields& f) {
    f.Field("_slotCount", _slotCount);
    f.OperationInt("SelectSlot", [this](int slot) { SelectSlot(slot); });
}

void FpsInventory::Awake() {
    if (_slotCount < 0) {
        Log::Error("FpsInventory on '{}': slot count must not be negative", GetObject().Path());
        _slotCount = 0;
    }
    _slots.assign(static_cast<std::size_t>(_slotCount), Held{nullptr, {}});
}

bool FpsInventory::Add(FpsItem& item) {
    std::erase_if(_items, [](const Held& h) { return !h.Alive(); });
    if (std::any_of(_items.begin(), _items.end(), [&](const Held& h) { return h.item == &item; })) {
        return false;
    }
    const std::weak_ptr<const void> life = item.LifeToken();
    const int slot = item.QuickSlot();
    _items.push_back({&item, life});
    ItemAddedEvent.Raise(item);
    // A listener may have destroyed the item at once; only a live one takes its slot.
    if (slot >= 0 && slot < _slotCount && !life.expired()) {
        _slots[static_cast<std::size_t>(slot)] = {&item, item.LifeToken()};
        SlotItemChangedEvent.Raise(slot, &item);
    }
    return true;
}

FpsItem* FpsInventory::FindByIdentifier(int identifier) const {
    for (const Held& h : _items) {
        if (h.Alive() && h.item->Identifier() == identifier) return h.item;
    }
    return nullptr;
}

std::vector<FpsItem*> FpsInventory::Items() const {
    std::vector<FpsItem*> out;
    for (const Held& h : _items) {
        if (h.Alive()) out.push_back(h.item);
    }
    return out;
}

FpsItem* FpsInventory::SlotItem(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(_slots.size())) return nullptr;
    const Held& h = _slots[static_cast<std::size_t>(slot)];
    return h.Alive() ? h.item : nullptr;
}

void FpsInventory::SelectSlot(int slot) {
    if (slot < 0 || slot >= _slotCount) {
        Log::Error("FpsInventory on '{}': no quick slot {} (it has {})", GetObject().Path(), slot,
                   _slotCount);
        return;
    }
    if (slot == _selected) return;
    _selected = slot;
    SlotChangedEvent.Raise(slot);
}

ISLANDS_REGISTER_COMPONENT(FpsInventory)

}  // namespace islands
