#include "Report.h"

#include "core/PlayerData.h"
#include "economy/ResourceManager.h"
#include "inventory/InventoryItemData.h"
#include "inventory/InventoryManager.h"
#include "platform/core/Engine.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/FpsInventory.h"
#include "platform/fps/FpsItem.h"

#include <nlohmann/json.hpp>

namespace islands {

void AddGameReport(Engine& engine, nlohmann::json& report) {
    report["level"] = PlayerData::Level();
    nlohmann::json holdings = nlohmann::json::object();
    for (int i = 0; i < ResourceTypeCount; ++i) {
        const auto material = static_cast<ResourceType>(i);
        const ResourceManager* rm = ResourceManager::Instance();
        holdings[std::string(EnumName(material))] =
            rm ? rm->GetResourceCount(material)
               : ResourceManager::LoadResource(ResourceManager::PlayerResourcePrefix, material);
    }
    report["holdings"] = holdings;
    SettingsStore& store = engine.GetSettings();
    report["checkpoint"] = store.GetInt("CheckpointIndex", 0);
    nlohmann::json inventory = nlohmann::json::object();
    for (InventoryItem item : {InventoryItem::AidKit, InventoryItem::ShotgunAmmo}) {
        const InventoryItemData* data = InventoryManager::GetItemData(item);
        inventory[std::string(EnumName(item))] = data ? data->Amount() : 0;
    }
    report["inventory"] = inventory;
    if (const FpsCharacter* player = FpsCharacter::LocalPlayer()) {
        const glm::vec3 p = player->Position();
        report["player"] = {
            {"position", {p.x, p.y, p.z}},
            {"alive", player->IsAlive()},
            {"health", player->Health() ? player->Health()->CurrentHealth() : 0.0f}};
        // What each quick slot holds ("" for an empty one), and the one in hand.
        if (const FpsInventory* hands = player->Inventory()) {
            nlohmann::json slots = nlohmann::json::array();
            for (int slot = 0; slot < hands->SlotCount(); ++slot) {
                const FpsItem* item = hands->SlotItem(slot);
                slots.push_back(item ? item->PrintableName() : "");
            }
            report["player"]["quickSlots"] = slots;
            report["player"]["selectedSlot"] = hands->SelectedSlot();
        }
    }
}

}  // namespace islands
