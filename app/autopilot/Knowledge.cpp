/*
 * Static reads of the live game state, with nothing cached, so an answer can change from one call
 * to the next. The resource count and item amount fall back to zero when the manager or item data
 * behind them is absent. TakeStock builds on Held to copy the receiver's and the factory's numbers
 * into a Stocktake, which the planner can then work on without touching the game.
 */
#include "Knowledge.h"

#include "boss/FantomPit.h"
#include "core/PlayerData.h"
#include "economy/Receiver.h"
#include "economy/ResourceManager.h"
#include "factory/FactoryManager.h"
#include "inventory/InventoryItemData.h"
#include "inventory/InventoryManager.h"
#include "shop/LootBox.h"
#include "shop/Merchant.h"
#include "shop/ShopUpgradeData.h"
#include "shop/UpgradeManager.h"

namespace islands {

int Knowledge::Level() {
    return PlayerData::Level();
}

int Knowledge::Held(ResourceType material) {
    const ResourceManager* ledger = ResourceManager::Instance();
    return ledger ? ledger->GetResourceCount(material) : 0;
}

int Knowledge::Amount(InventoryItem item) {
    const InventoryItemData* data = InventoryManager::GetItemData(item);
    return data ? data->Amount() : 0;
}

const ShopUpgradeData& Knowledge::Upgrade(ShopUpgradeItem item) {
    return UpgradeManager::GetUpgradeData(item);
}

bool Knowledge::Owns(ShopUpgradeItem item) {
    // Rank 0 already counts as owned; a negative rank means the upgrade has not been obtained.
    return UpgradeManager::GetUpgradeRank(item) >= 0;
}

int Knowledge::BeamCharges() {
    return PlayerData::PowerupBeamCount();
}

bool Knowledge::Talked(const Merchant& merchant) {
    return Merchant::IsUsed(merchant.Index());
}

bool Knowledge::Opened(const LootBox& chest) {
    return chest.Opened();
}

bool Knowledge::Beaten(const FantomPit& pit) {
    return FantomPit::IsUsed(pit.Guid());
}

Stocktake Knowledge::TakeStock(const Receiver& receiver) {
    Stocktake stock;
    for (const ResourcePair& pair : receiver.Resources()) {
        stock.demands.push_back({pair.Material(), pair.Left()});
        // Assigned by key, so a material named by both the receiver and a conversion keeps one
        // entry instead of being added up twice.
        stock.held[pair.Material()] = Held(pair.Material());
    }
    // Without a factory the conversions stay empty, and the planner then treats each demand as
    // something to harvest directly.
    if (const FactoryManager* factory = FactoryManager::Instance()) {
        for (const ResourceConversion& c : factory->Conversions()) {
            const ResourceType source = c.Data().SourceMaterial();
            const ResourceType target = c.Data().TargetMaterial();
            stock.conversions.push_back({source, target, c.LeftToConvert()});
            stock.held[source] = Held(source);
            stock.held[target] = Held(target);
        }
    }
    return stock;
}

std::string Knowledge::NameOf(ResourceType material) {
    return std::string(EnumName(material));
}

}  // namespace islands
