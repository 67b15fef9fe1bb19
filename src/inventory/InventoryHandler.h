#pragma once

#include "inventory/InventoryItem.h"
#include "platform/core/Component.h"

namespace islands {

class InventoryItemData;

// Carries out changes to one consumable's record while it is enabled; the shop, the aid kit
// controller and the loot display find it through InventoryManager::GetHandler.
class InventoryHandler : public Component {
public:
    void Describe(Fields& f) override;

    InventoryItem Item() const { return _item; }
    // None while the handler is not registered.
    InventoryItemData* ItemData() const { return _itemData; }

    void SaveData();
    virtual void SetAmount(int amount);
    virtual void Increment();
    virtual void Decrement();
    // Only handlers that keep something else in step (the ammunition) do anything here.
    virtual void SetAmountDirectly(int amount);
    virtual void AddAmountDirectly(int amount);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    InventoryItem _item = InventoryItem::AidKit;
    InventoryItemData* _itemData = nullptr;
};

}  // namespace islands
