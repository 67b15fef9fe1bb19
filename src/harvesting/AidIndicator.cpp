/*
 * Shows the aid kit amount and capacity as text. Update polls until the inventory handler and its
 * item data are both there, subscribes once to amount changes, and leaves all later redraws to
 * that event.
 */
#include "harvesting/AidIndicator.h"

#include "inventory/InventoryHandler.h"
#include "inventory/InventoryItemData.h"
#include "inventory/InventoryManager.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace islands {

void AidIndicator::Describe(Fields& f) {
    f.Field("_aidText", _aidText);
}

// Keeps looking every frame until the handler registers; the subscription then lives as
// long as this indicator.
void AidIndicator::Update() {
    if (_isInit) return;
    InventoryHandler* handler = InventoryManager::GetHandler(InventoryItem::AidKit);
    if (!handler || !handler->ItemData()) return;
    // Set only after both checks pass, so a failed look is repeated next frame and a successful
    // one never subscribes twice.
    _isInit = true;
    _inventory = handler;
    InventoryItemData* data = handler->ItemData();
    _amountSubscription = data->AmountChangedEvent.SubscribeScoped(
        LifeToken(), [this](int amount, int capacity) { UpdateUI(amount, capacity); });
    // Draws the present values at once, so the text does not wait for the next change.
    UpdateUI(data->Amount(), data->Capacity());
}

void AidIndicator::UpdateUI(int amount, int capacity) {
    if (_aidText) _aidText->SetString(fmt::format("{0}/{1}", amount, capacity));
}

ISLANDS_REGISTER_COMPONENT(AidIndicator)

}  // namespace islands
