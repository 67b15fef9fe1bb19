#include "inventory/InventoryItemData.h"

#include <algorithm>

namespace islands {

// The stored amount is taken as it is: a value out of range stays until the first assignment.
InventoryItemData::InventoryItemData(InventoryItem item, int capacity, int amount)
    : _item(item), _capacity(capacity), _amount(amount) {}

void InventoryItemData::SetAmount(int amount) {
    _amount = std::clamp(amount, 0, std::max(0, _capacity));
    AmountChangedEvent.Raise(_amount, _capacity);
}

}  // namespace islands
