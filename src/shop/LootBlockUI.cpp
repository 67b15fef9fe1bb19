/*
 * Pays out a chest's contents and shows them as timed lines. The two halves are separate: TakeAll
 * pays at once and returns the lines, Show queues them, and a single routine moves them from the
 * queue into the views. The queue, the running flag and the routine handle are shared state; Show
 * restarts the routine for new lines, and disabling the block drops whatever is still queued.
 */
#include "shop/LootBlockUI.h"

#include "economy/MaterialData.h"
#include "economy/ResourceManager.h"
#include "harvesting/FirstAidKitController.h"
#include "harvesting/MyCharacter.h"
#include "inventory/InventoryHandler.h"
#include "inventory/InventoryManager.h"
#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Sprite.h"
#include "shop/LootItemUI.h"
#include "ui/ManagerUI.h"

namespace islands {

void LootBlockUI::Describe(Fields& f) {
    f.Field("_itemShowDelay", _itemShowDelay);
    f.Field("_hideDelay", _hideDelay);
    f.Field("_aidIcon", _aidIcon);
    f.Field("_shotgunAmmoIcon", _shotgunAmmoIcon);
    f.Field("_lootItemViews", _lootItemViews);
}

void LootBlockUI::Awake() {
    // Views authored as visible would otherwise be counted as filled lines by ShowRoutine.
    HideViews();
}

// Closed early (the player dismissed it): everything was paid at the opening already, so
// the lines not yet shown are dropped with it.
void LootBlockUI::OnDisable() {
    _queue.clear();
    _running = false;
}

std::vector<LootBlockUI::Line> LootBlockUI::TakeAll(
    const std::vector<InventoryItemCount>& inventoryItems, const std::vector<Resource>& resources) {
    std::vector<Line> lines;
    for (const InventoryItemCount& x : inventoryItems) {
        // A consumable without a registered handler is neither paid nor shown.
        if (TakeInventoryItem(x)) lines.push_back({GetInventoryIcon(x.Item), x.Count});
    }
    const ResourceManager* ledger = ResourceManager::Instance();
    for (const Resource& r : resources) {
        TakeResource(r);
        // A material that cannot be looked up still gets its line, with a null icon and the count.
        const MaterialData* material = ledger ? ledger->GetMaterialData(r.Material) : nullptr;
        lines.push_back({material ? material->Icon() : nullptr, r.Count});
    }
    return lines;
}

void LootBlockUI::Show(const std::vector<Line>& lines) {
    if (ManagerUI* ui = ManagerUI::Instance()) {
        ui->ShowPanel(UiPanel::LootBlock, true);
    } else {
        GetObject().SetActive(true);
    }
    // Only a fresh showing starts from empty views; while lines are still up they stay, and the
    // new ones follow below them.
    if (!_running) HideViews();
    _queue.insert(_queue.end(), lines.begin(), lines.end());
    // A block that was waiting to hide shows the new lines instead.
    StopRoutine(_routine);
    _running = true;
    // One routine at a time drains the queue; two would write into the same views.
    _routine = StartRoutine(ShowRoutine());
}

Routine LootBlockUI::ShowRoutine() {
    // The routine may have been restarted halfway, so the next free view is found by counting the
    // active ones: with two lines showing, the next goes into view 2. This relies on views being
    // filled from the top without gaps.
    std::size_t counter = 0;
    for (LootItemUI* view : _lootItemViews) {
        if (view && view->GetObject().ActiveSelf()) ++counter;
    }
    while (!_queue.empty()) {
        co_await Wait::Seconds(_itemShowDelay);
        // The queue can be cleared by OnDisable during the wait, and front on an empty deque is
        // undefined.
        if (_queue.empty()) break;
        const Line line = _queue.front();
        _queue.pop_front();
        // More lines than views: start again from the top.
        if (counter >= _lootItemViews.size()) {
            // With three views and five lines, the first three fill views 0 to 2, then all are
            // hidden and the last two take views 0 and 1.
            HideViews();
            counter = 0;
        }
        if (counter < _lootItemViews.size() && _lootItemViews[counter])
            _lootItemViews[counter]->Show(line.icon, line.count);
        ++counter;
    }
    // By default five lines take 5 x 0.4 s to appear and the block hides 2 s after the last, about
    // 4 s in all.
    co_await Wait::Seconds(_hideDelay);
    _running = false;
    Hide();
}

void LootBlockUI::Hide() {
    GetObject().SetActive(false);
}

void LootBlockUI::HideViews() {
    for (LootItemUI* view : _lootItemViews) {
        if (view) view->Hide();
    }
}

void LootBlockUI::TakeResource(const Resource& r) {
    if (ResourceManager* ledger = ResourceManager::Instance())
        ledger->AddResource(r.Material, r.Count);
}

bool LootBlockUI::TakeInventoryItem(const InventoryItemCount& x) {
    // Aid kits are held by the character, not by an inventory handler, so they take their own
    // path.
    if (x.Item == InventoryItem::AidKit) {
        MyCharacter* character = MyCharacter::Instance();
        FirstAidKitController* aid = character ? character->Aid() : nullptr;
        if (!aid) return false;
        aid->AddAids(x.Count);
        return true;
    }
    InventoryHandler* handler = InventoryManager::GetHandler(x.Item);
    if (!handler) return false;
    handler->AddAmountDirectly(x.Count);
    // Shells reach the stored settings only through a save.
    handler->SaveData();
    return true;
}

const Sprite* LootBlockUI::GetInventoryIcon(InventoryItem item) const {
    switch (item) {
        case InventoryItem::ShotgunAmmo:
            return _shotgunAmmoIcon;
        case InventoryItem::AidKit:
            return _aidIcon;
    }
    Log::Error("Icon for {} not found!", static_cast<int>(item));
    return nullptr;
}

ISLANDS_REGISTER_COMPONENT(LootBlockUI)

}  // namespace islands
