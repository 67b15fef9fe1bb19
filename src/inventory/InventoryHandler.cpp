/*
 * Connects a component in the scene to the shared record of one consumable. Enabling it registers
 * with InventoryManager and obtains the record; disabling it takes it off the list, so GetHandler
 * no longer finds it. Amount changes go through SetAmount to the record, and reach the settings
 * only with SaveData.
 */
#include "inventory/InventoryHandler.h"

#include "inventory/InventoryItemData.h"
#include "inventory/InventoryManager.h"
#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Saturating.h"

namespace islands {

void InventoryHandler::Describe(Fields& f) {
    f.Field("_item", _item);
    // The operations call virtual methods, so a derived handler's overrides run when they are
    // triggered on it.
    f.OperationInt("SetAmount", [this](int n) { SetAmount(n); });
    f.Operation("Increment", [this] { Increment(); });
    f.Operation("Decrement", [this] { Decrement(); });
    f.Operation("SaveData", [this] { SaveData(); });
    f.OperationInt("SetAmountDirectly", [this](int n) { SetAmountDirectly(n); });
    f.OperationInt("AddAmountDirectly", [this](int n) { AddAmountDirectly(n); });
}

void InventoryHandler::OnEnable() {
    // Registering twice returns null, and the record already held is then kept.
    if (InventoryItemData* data = InventoryManager::RegisterHandler(*this)) _itemData = data;
}

void InventoryHandler::OnDisable() {
    InventoryManager::RemoveHandler(*this);
}

void InventoryHandler::SaveData() {
    if (!_itemData) {
        Log::Error("InventoryHandler on '{}' has no inventory record to save", GetObject().Path());
        return;
    }
    InventoryManager::SaveItemData(*_itemData);
}

void InventoryHandler::SetAmount(int amount) {
    if (!_itemData) {
        Log::Error("InventoryHandler on '{}' has no inventory record", GetObject().Path());
        return;
    }
    _itemData->SetAmount(amount);
}

void InventoryHandler::Increment() {
    // The record clamps the result: an aid kit count of 2 out of 2 asks for 3 and stays at 2, and
    // Decrement at 0 stays at 0. Without a record both do nothing, and log nothing.
    if (_itemData) SetAmount(SaturatingAdd(_itemData->Amount(), 1));
}

void InventoryHandler::Decrement() {
    if (_itemData) SetAmount(SaturatingAdd(_itemData->Amount(), -1));
}

void InventoryHandler::SetAmountDirectly(int) {}

void InventoryHandler::AddAmountDirectly(int) {}

ISLANDS_REGISTER_COMPONENT(InventoryHandler)

}  // namespace islands
