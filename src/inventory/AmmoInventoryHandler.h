#pragma once

#include "inventory/InventoryHandler.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/fps/FpsItem.h"

#include <memory>
#include <optional>

namespace islands {

class FpsInventory;
class SharedAmmoPool;
class Template;

// Keeps the shotgun's own ammunition (an ammunition item in the player's inventory that the
// weapon's pool draws from) in step with the stored count: the item is made from the stored
// count, and every shot, reload or refill of the pool flows back into the record.
class AmmoInventoryHandler final : public InventoryHandler {
public:
    void Describe(Fields& f) override;

    // With the ammunition item held, the pool adds or removes the difference and the record
    // follows through the pool's notification; without it, the record takes the amount and
    // the item is made.
    void SetAmountDirectly(int amount) override;
    // With the ammunition item held, the pool adds (or removes) n. Without it, only a positive
    // n counts: it is added to the record and the item is made.
    void AddAmountDirectly(int amount) override;

    SharedAmmoPool* WeaponSharedAmmo() const;
    FpsItem* InventoryAmmo() const;
    bool IsInit() const { return _isInit; }

    // A frame hook; public so the engine can see which passes the type has work for.
    void Update() override;

private:
    void TryAttach();
    void OnItemAdded(FpsItem& item);
    void CreateAmmoItem();
    FpsItem* HeldAmmo() const;
    const FpsItem::Authored* Prefab();
    // The pool made to draw from the held item, if a weapon is known.
    SharedAmmoPool* PoolOn(FpsItem& held);

    const Template* _ammoPrefab = nullptr;
    std::optional<FpsItem::Authored> _prefab;
    bool _prefabRead = false;

    Ref<SharedAmmoPool> _weaponSharedAmmo;
    ScopedSubscription _poolSubscription;
    Ref<FpsItem> _inventoryAmmo;
    bool _isInit = false;
    Ref<FpsInventory> _inventory;
    ScopedSubscription _itemAddedSubscription;
};

}  // namespace islands
