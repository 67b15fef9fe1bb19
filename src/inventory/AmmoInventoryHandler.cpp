/*
 * Ties the stored ammunition count to an ammunition item in the local player's inventory and to
 * the pool of the weapon that fires it. Update attaches to the inventory once a player exists;
 * from then on OnItemAdded looks for a weapon whose pool uses this ammunition and links record,
 * item and pool. With a pool known, changes go into the pool and come back through its event to
 * SetAmount. Without one, the item or the record is changed directly. The record must be set
 * before CreateAmmoItem runs, because the new item takes its quantity from there.
 */
#include "inventory/AmmoInventoryHandler.h"

#include "inventory/InventoryItemData.h"
#include "platform/base/Log.h"
#include "platform/content/Content.h"
#include "platform/content/Fields.h"
#include "platform/content/Template.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Saturating.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/FpsInventory.h"
#include "platform/fps/SharedAmmoPool.h"

namespace islands {

void AmmoInventoryHandler::Describe(Fields& f) {
    InventoryHandler::Describe(f);
    f.Field("_ammoPrefab", _ammoPrefab);
}

SharedAmmoPool* AmmoInventoryHandler::WeaponSharedAmmo() const {
    return _weaponSharedAmmo.Get();
}

FpsItem* AmmoInventoryHandler::InventoryAmmo() const {
    return _inventoryAmmo.Get();
}

// Reads the template once and keeps the result. The flag is set even when there is no prefab, so
// the error is logged a single time and later calls just return null.
const FpsItem::Authored* AmmoInventoryHandler::Prefab() {
    if (!_prefabRead) {
        _prefabRead = true;
        if (_ammoPrefab) {
            _prefab = FpsItem::ReadTemplate(*_ammoPrefab);
        } else {
            Log::Error("AmmoInventoryHandler on '{}' has no _ammoPrefab", GetObject().Path());
        }
    }
    return _prefab ? &*_prefab : nullptr;
}

void AmmoInventoryHandler::Update() {
    // A replaced player character brings a new inventory to attach to.
    if (_isInit && !_inventory) _isInit = false;
    if (!_isInit) TryAttach();
}

// Without a local player this returns before _isInit is set, so Update tries again next frame.
void AmmoInventoryHandler::TryAttach() {
    FpsCharacter* character = FpsCharacter::LocalPlayer();
    if (!character) return;
    _isInit = true;
    _inventory = character->Inventory();
    if (!_inventory) {
        Log::Error("AmmoInventoryHandler: the player character '{}' has no FpsInventory",
                   character->GetObject().Path());
        return;
    }
    _itemAddedSubscription = _inventory->ItemAddedEvent.SubscribeScoped(
        LifeToken(), [this](FpsItem& item) { OnItemAdded(item); });
    // Items that were in the inventory before the subscription raise no event for this handler, so
    // they are passed through the same path by hand.
    for (FpsItem* item : _inventory->Items()) OnItemAdded(*item);
}

// Being const, this can't load the template: it finds nothing until Prefab() has run. It asks the
// inventory afresh instead of relying on _inventoryAmmo, so it reflects what the player holds now.
FpsItem* AmmoInventoryHandler::HeldAmmo() const {
    if (!_inventory || !_prefab) return nullptr;
    return _inventory->FindByIdentifier(_prefab->identifier);
}

void AmmoInventoryHandler::OnItemAdded(FpsItem& item) {
    SharedAmmoPool* pool = item.GetComponent<SharedAmmoPool>();
    const FpsItem::Authored* prefab = Prefab();
    // Only a weapon whose pool has the same printable name as the ammunition counts; other items
    // and other weapons leave the links untouched.
    if (!pool || !prefab || pool->PrintableName() != prefab->printableName) return;

    _weaponSharedAmmo = pool;
    // Subscribed before the pool is given its item, so a count change raised by that step also
    // reaches the record.
    _poolSubscription = pool->CurrentAmmoChangedEvent.SubscribeScoped(
        LifeToken(), [this](int count) { SetAmount(count); });

    // With nothing stored no item is made here; it comes later, through SetAmountDirectly or
    // AddAmountDirectly.
    if (!ItemData() || ItemData()->Amount() <= 0) return;
    // An item picked up before the weapon is reused, so the player doesn't end up with a second
    // one.
    if (FpsItem* held = HeldAmmo()) {
        _inventoryAmmo = held;
        pool->SetAmmoItem(held);
    } else {
        CreateAmmoItem();
    }
}

void AmmoInventoryHandler::CreateAmmoItem() {
    if (!_inventory) {
        Log::Warning(
            "AmmoInventoryHandler: no player inventory yet; the ammunition joins it with the "
            "weapon");
        return;
    }
    // Prefab() gives a result only when _ammoPrefab is set, which is what allows the dereference
    // further down.
    if (!Prefab()) return;
    Content* content = Content::Current();
    if (!content) {
        Log::Error("AmmoInventoryHandler on '{}': no content to make the ammunition from",
                   GetObject().Path());
        return;
    }
    Object* copy = content->Instantiate(*_ammoPrefab, &GetObject());
    if (!copy) return;
    FpsItem* item = copy->GetComponent<FpsItem>();
    if (!item) {
        Log::Error("AmmoInventoryHandler: the copy of '{}' has no FpsItem", _ammoPrefab->Name());
        GetEngine().Destroy(copy);
        return;
    }
    // Set before Add, so that whatever reacts to the new item already sees its real quantity.
    item->SetQuantity(ItemData() ? ItemData()->Amount() : 0);
    _inventoryAmmo = item;
    _inventory->Add(*item);
    // If no weapon is known yet, OnItemAdded makes this link when one arrives.
    if (SharedAmmoPool* pool = WeaponSharedAmmo()) pool->SetAmmoItem(item);
}

SharedAmmoPool* AmmoInventoryHandler::PoolOn(FpsItem& held) {
    SharedAmmoPool* pool = WeaponSharedAmmo();
    if (pool && pool->AmmoItem() != &held) pool->SetAmmoItem(&held);
    return pool;
}

void AmmoInventoryHandler::SetAmountDirectly(int amount) {
    if (FpsItem* held = HeldAmmo()) {
        if (SharedAmmoPool* pool = PoolOn(*held)) {
            // Only the difference is applied: with 12 in the pool, an amount of 20 adds 8 and an
            // amount of 5 removes 7. The count is read once, so the second test isn't swayed by
            // what the first one did.
            const int current = pool->CurrentAmmo();
            if (amount > current) pool->Add(amount - current);
            if (amount < current) pool->Remove(current - amount);
        } else {
            // Ammunition picked up before any weapon that fires it: the item is the count.
            held->SetQuantity(amount);
            // The quantity is read back so the record follows what the item really took.
            SetAmount(held->Quantity());
        }
        return;
    }
    SetAmount(amount);
    CreateAmmoItem();
}

void AmmoInventoryHandler::AddAmountDirectly(int amount) {
    if (FpsItem* held = HeldAmmo()) {
        if (amount == 0) return;
        if (SharedAmmoPool* pool = PoolOn(*held)) {
            if (amount > 0) pool->Add(amount);
            if (amount < 0) pool->Remove(-amount);
        } else {
            held->SetQuantity(SaturatingAdd(held->Quantity(), amount));
            SetAmount(held->Quantity());
        }
        return;
    }
    // Without an item there is nothing to take from, so zero and negative amounts leave the record
    // alone.
    if (amount <= 0) return;
    // Rounds found before any shotgun add to the stored ones rather than replace them.
    SetAmount(SaturatingAdd(ItemData() ? ItemData()->Amount() : 0, amount));
    // The item is filled from the clamped record: 7 stored plus 4 found gives 11, while 30 plus 10
    // stops at the capacity of 35.
    CreateAmmoItem();
}

ISLANDS_REGISTER_COMPONENT(AmmoInventoryHandler)

}  // namespace islands
