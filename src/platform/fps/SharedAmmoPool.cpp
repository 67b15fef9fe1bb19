/*
 * Counts ammunition either in its own number or in a linked item's quantity. While an item is
 * linked, CurrentAmmo reads it and SetCount writes to it, and a subscription passes the item's
 * changes on as the pool's event. Add and Remove both go through SetCount, so they work the same
 * in either mode.
 */
#include "platform/fps/SharedAmmoPool.h"

#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Saturating.h"
#include "platform/fps/FpsItem.h"

#include <algorithm>
#include <utility>

namespace islands {

void SharedAmmoPool::Describe(Fields& f) {
    f.Field("_printableName", _printableName);
    f.Field("_ammo", _ammo, Fields::Range::NonNegative());
    f.Field("_ammoItem", _ammoItem);
    f.OperationInt("Add", [this](int n) { Add(n); });
    f.OperationInt("Remove", [this](int n) { Remove(n); });
}

void SharedAmmoPool::Awake() {
    _ammo = std::max(0, _ammo);
    FpsItem* authored = _ammoItem.Get();
    // Cleared first so that SetAmmoItem compares against the pool's own count and announces a
    // difference. Linking through it also makes the subscription, which the authored field alone
    // does not.
    _ammoItem = nullptr;
    if (authored) SetAmmoItem(authored);
}

FpsItem* SharedAmmoPool::AmmoItem() const {
    return _ammoItem.Get();
}

int SharedAmmoPool::CurrentAmmo() const {
    const FpsItem* item = AmmoItem();
    return item ? item->Quantity() : _ammo;
}

void SharedAmmoPool::SetCount(int count) {
    if (FpsItem* item = AmmoItem()) {
        item->SetQuantity(count);  // the item's notification raises ours
        return;
    }
    count = std::max(0, count);
    // An unchanged count raises no event; a negative one has already become zero.
    if (count == _ammo) return;
    _ammo = count;
    CurrentAmmoChangedEvent.Raise(_ammo);
}

void SharedAmmoPool::Add(int count) {
    if (count < 0) {
        Log::Error("SharedAmmoPool on '{}': cannot add {} rounds", GetObject().Path(), count);
        return;
    }
    // The sum stops at the integer limit instead of overflowing when the pool is nearly full.
    if (count > 0) SetCount(SaturatingAdd(CurrentAmmo(), count));
}

int SharedAmmoPool::Remove(int count) {
    if (count < 0) {
        Log::Error("SharedAmmoPool on '{}': cannot remove {} rounds", GetObject().Path(), count);
        return 0;
    }
    // Asking for 8 rounds from a pool of 5 takes 5 and returns 5, so the caller learns what it
    // really got.
    const int removed = std::min(count, CurrentAmmo());
    if (removed > 0) SetCount(CurrentAmmo() - removed);
    return removed;
}

void SharedAmmoPool::SetAmmoItem(FpsItem* item) {
    const int before = CurrentAmmo();
    // Drops the old item's subscription, so its later changes are no longer reported as the
    // pool's.
    _itemSubscription.Reset();
    _ammoItem = item;
    if (item) {
        _itemSubscription = item->QuantityChangedEvent.SubscribeScoped(
            LifeToken(), [this](int quantity) { CurrentAmmoChangedEvent.Raise(quantity); });
    }
    // Swapping the source matters to listeners only if the number differs: going from an own count
    // of 30 to an item holding 30 is silent.
    if (CurrentAmmo() != before) CurrentAmmoChangedEvent.Raise(CurrentAmmo());
}

ISLANDS_REGISTER_COMPONENT(SharedAmmoPool)

}  // namespace islands
