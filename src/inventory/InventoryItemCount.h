#pragma once

#include "inventory/InventoryItem.h"

#include <cstdint>

namespace islands {

class Fields;

// A number of one consumable, as authored in chest contents.
struct InventoryItemCount {
    InventoryItem Item = InventoryItem::AidKit;
    std::int32_t Count = 0;

    void Describe(Fields& f);
};

}  // namespace islands
