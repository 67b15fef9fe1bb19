#pragma once

#include "platform/core/Component.h"

namespace islands {

class Button;
class QuickSlotItemView;

/// On each slot view of the weapon bar: a tap asks the player character to select that
/// slot; the highlight follows the inventory's own selection notice.
class HUDInventoryItemButton final : public Component {
public:
    Button* Btn();
    QuickSlotItemView* InventoryItem();
    void OnItemClick();

    void Start() override;

private:
    Button* _btn = nullptr;
    QuickSlotItemView* _inventoryItem = nullptr;
};

}  // namespace islands
