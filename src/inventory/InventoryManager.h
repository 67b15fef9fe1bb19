#pragma once

#include "inventory/InventoryItem.h"

#include <memory>

namespace islands {

class InventoryHandler;
class InventoryItemData;

// The run's consumable counts, one record per kind, read from the stored settings at first
// use and kept for the whole run (a new engine starts a new run), and the inventory handlers
// of the scene that are enabled.
class InventoryManager {
public:
    InventoryManager() = delete;

    // None if the handler is registered already; otherwise the record of its item.
    static InventoryItemData* RegisterHandler(InventoryHandler& handler);
    static void RemoveHandler(InventoryHandler& handler);
    // The first registered handler of that kind, or none.
    static InventoryHandler* GetHandler(InventoryItem item);
    static void SaveAll();
    // Reads every record's amount again from the stored settings (a new game erased them),
    // keeping the records themselves, which handlers and displays hold.
    static void ReloadAmounts();
    static void SaveItemData(const InventoryItemData& data);
    static InventoryItemData* GetItemData(InventoryItem item);
    // A new record from the stored settings (the stored value unclamped).
    static std::unique_ptr<InventoryItemData> LoadItemData(InventoryItem item);
    static int GetDefaultAmount(InventoryItem item);
    static int GetCapacity(InventoryItem item);
};

}  // namespace islands
