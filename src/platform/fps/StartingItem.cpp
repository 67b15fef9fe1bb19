/*
 * Puts the item on this object into the local player's inventory at Start and, if asked, selects
 * its quick slot. The player and its inventory must exist by then; otherwise an error is logged
 * and nothing is added.
 */
#include "platform/fps/StartingItem.h"

#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/FpsInventory.h"
#include "platform/fps/FpsItem.h"

namespace islands {

void StartingItem::Describe(Fields& f) {
    f.Field("_selectOnStart", _selectOnStart);
}

void StartingItem::Start() {
    FpsItem* item = GetComponent<FpsItem>();
    FpsCharacter* player = FpsCharacter::LocalPlayer();
    FpsInventory* inventory = player ? player->Inventory() : nullptr;
    if (!item || !inventory) {
        Log::Error("Starting item '{}' has no item or no player inventory to join.",
                   GetObject().Path());
        return;
    }
    inventory->Add(*item);
    // With a negative quick slot the item is added but not selected.
    if (_selectOnStart && item->QuickSlot() >= 0) inventory->SelectSlot(item->QuickSlot());
}

ISLANDS_REGISTER_COMPONENT(StartingItem)

}  // namespace islands
