/*
 * Turns a tap on a weapon bar slot into a selection in the local player's inventory. Start hooks
 * the button, and OnItemClick reads the slot number from the view on the same object.
 */
#include "inventory/HUDInventoryItemButton.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/FpsInventory.h"
#include "platform/fps/QuickSlotItemView.h"
#include "platform/ui/Button.h"

namespace islands {

Button* HUDInventoryItemButton::Btn() {
    if (!_btn) _btn = GetComponent<Button>();
    return _btn;
}

QuickSlotItemView* HUDInventoryItemButton::InventoryItem() {
    // Only a found component is kept; a failed lookup is repeated at the next call.
    if (!_inventoryItem) _inventoryItem = GetComponent<QuickSlotItemView>();
    return _inventoryItem;
}

void HUDInventoryItemButton::Start() {
    if (Button* button = Btn()) button->AddListener(LifeToken(), [this] { OnItemClick(); });
}

void HUDInventoryItemButton::OnItemClick() {
    // The player is looked up at each tap, so the button keeps working after the character is
    // replaced. With no player, inventory or view, the tap does nothing.
    FpsCharacter* player = FpsCharacter::LocalPlayer();
    FpsInventory* inventory = player ? player->Inventory() : nullptr;
    QuickSlotItemView* view = InventoryItem();
    if (inventory && view) inventory->SelectSlot(view->SlotIndex());
}

ISLANDS_REGISTER_COMPONENT(HUDInventoryItemButton)

}  // namespace islands
