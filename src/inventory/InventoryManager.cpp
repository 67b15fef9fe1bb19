/*
 * Holds the per-run records of the consumables and the list of enabled handlers, and moves amounts
 * between the records and the settings store. The first call that needs the registry loads the
 * records and subscribes to the game controller's save and erase events. Handlers then share the
 * records by pointer, so a record is updated in place and not replaced.
 */
#include "inventory/InventoryManager.h"

#include "core/GameController.h"
#include "inventory/InventoryHandler.h"
#include "inventory/InventoryItemData.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/PerRun.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace islands {
namespace {

// The map owns the records, while handlerList only borrows its pointers: a handler has to be
// removed before it is destroyed.
struct Registry {
    bool loaded = false;
    std::map<InventoryItem, std::unique_ptr<InventoryItemData>> itemList;
    std::vector<InventoryHandler*> handlerList;
};
PerRun<Registry> g_registry;

// Filled from the stored settings at its first use in a run.
Registry& Get() {
    Registry& registry = g_registry.Get();
    if (!registry.loaded) {
        registry.loaded = true;
        // The controller says when the amounts are kept; both registries start afresh
        // with the run, so the subscription is made once per run.
        GameController::InventorySaveEvent().Subscribe([] { InventoryManager::SaveAll(); });
        GameController::ProgressErasedEvent().Subscribe([] { InventoryManager::ReloadAmounts(); });
        // An item missing from this list has no record, and GetItemData logs an error for it.
        for (InventoryItem item : {InventoryItem::AidKit, InventoryItem::ShotgunAmmo}) {
            registry.itemList[item] = InventoryManager::LoadItemData(item);
        }
    }
    return registry;
}

// The key comes from the enum name, as in "InventoryItemAmount_ShotgunAmmo", or from the number if
// there is no name. Changing a name would leave the amounts stored under the old key unread.
std::string AmountKey(InventoryItem item) {
    const std::string_view name = EnumName(item);
    return name.empty() ? fmt::format("InventoryItemAmount_{}", static_cast<int>(item))
                        : fmt::format("InventoryItemAmount_{}", name);
}

}  // namespace

InventoryItemData* InventoryManager::RegisterHandler(InventoryHandler& handler) {
    Registry& r = Get();
    if (std::find(r.handlerList.begin(), r.handlerList.end(), &handler) != r.handlerList.end()) {
        return nullptr;
    }
    r.handlerList.push_back(&handler);
    return GetItemData(handler.Item());
}

void InventoryManager::RemoveHandler(InventoryHandler& handler) {
    std::erase(Get().handlerList, &handler);
}

// If several handlers carry the same item, the one registered first is returned.
InventoryHandler* InventoryManager::GetHandler(InventoryItem item) {
    for (InventoryHandler* h : Get().handlerList) {
        if (h->Item() == item) return h;
    }
    return nullptr;
}

// Works through the handlers, so a record with no enabled handler isn't written here.
void InventoryManager::SaveAll() {
    SettingsStore::Batch consumables(Engine::Current().GetSettings(), "consumables");
    // A copy: saving may not change the list, but a handler going away must not break the walk.
    const std::vector<InventoryHandler*> handlers = Get().handlerList;
    for (InventoryHandler* h : handlers) h->SaveData();
}

void InventoryManager::ReloadAmounts() {
    for (auto& [item, record] : Get().itemList) {
        // Assigning through SetAmount keeps the handlers' pointers valid and raises the change
        // event for displays.
        if (record) record->SetAmount(LoadItemData(item)->Amount());
    }
}

void InventoryManager::SaveItemData(const InventoryItemData& data) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) {
        Log::Error("InventoryManager: no engine, cannot store {}", AmountKey(data.Item()));
        return;
    }
    SettingsStore& settings = engine->GetSettings();
    // Read before SetInt overwrites it, or the difference would always be zero. With 7 stored and
    // 5 now, -2 is booked; the subtraction is done in long long so it can't overflow.
    const int stored = settings.GetInt(AmountKey(data.Item()), GetDefaultAmount(data.Item()));
    settings.Book(EnumName(data.Item()), static_cast<long long>(data.Amount()) - stored);
    settings.SetInt(AmountKey(data.Item()), data.Amount());
    settings.Save();
}

InventoryItemData* InventoryManager::GetItemData(InventoryItem item) {
    Registry& r = Get();
    auto it = r.itemList.find(item);
    if (it == r.itemList.end()) {
        Log::Error("InventoryManager: no inventory record for item {}", static_cast<int>(item));
        return nullptr;
    }
    return it->second.get();
}

std::unique_ptr<InventoryItemData> InventoryManager::LoadItemData(InventoryItem item) {
    int amount = GetDefaultAmount(item);
    if (Engine* engine = Engine::CurrentOrNull()) {
        amount = engine->GetSettings().GetInt(AmountKey(item), amount);
    } else {
        Log::Error("InventoryManager: no engine, {} starts from its default", AmountKey(item));
    }
    // The amount is passed on unclamped. With no stored value, the shotgun ammunition starts at 7
    // of 35.
    return std::make_unique<InventoryItemData>(item, GetCapacity(item), amount);
}

// Also the baseline in SaveItemData when nothing is stored yet, so the first save books the change
// from this number.
int InventoryManager::GetDefaultAmount(InventoryItem item) {
    switch (item) {
        case InventoryItem::AidKit:
            return 0;
        case InventoryItem::ShotgunAmmo:
            return 7;
    }
    return 0;
}

int InventoryManager::GetCapacity(InventoryItem item) {
    switch (item) {
        case InventoryItem::AidKit:
            return 2;
        case InventoryItem::ShotgunAmmo:
            return 35;
    }
    return 1;
}

}  // namespace islands
