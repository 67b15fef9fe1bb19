#pragma once

#include "inventory/InventoryItem.h"
#include "platform/core/Event.h"

namespace islands {

// The in-memory count of one consumable; it reaches the stored settings only through
// InventoryManager::SaveItemData.
class InventoryItemData {
public:
    InventoryItemData(InventoryItem item, int capacity, int amount);
    InventoryItemData(const InventoryItemData&) = delete;
    InventoryItemData& operator=(const InventoryItemData&) = delete;

    InventoryItem Item() const { return _item; }
    int Capacity() const { return _capacity; }
    int Amount() const { return _amount; }
    // Clamped to [0, Capacity]; the event goes out even when nothing changed, so a display
    // that subscribed late can be refreshed by any assignment.
    void SetAmount(int amount);
    bool IsFull() const { return _amount >= _capacity; }
    int ToFull() const { return _capacity - _amount; }

    // (amount, capacity)
    Event<int, int> AmountChangedEvent;

private:
    InventoryItem _item;
    int _capacity;
    int _amount;
};

}  // namespace islands
