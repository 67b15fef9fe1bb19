/*
 * Fills a JSON object with the figures of a finished run, read from the live managers, the
 * settings store, the scene and the autopilot. AddGameReport writes the state of the game, and
 * AddAutopilotReport the tallies and a breakdown per level. When both go into one report the game
 * part has to come first, because the last level's kills are worked out from the "kills" it wrote.
 * Parts of the game that are not there are either reported as zero or leave their key out, so a
 * reader must allow for missing keys.
 */
#include "Report.h"

#include "autopilot/Autopilot.h"
#include "boss/Fantom.h"
#include "boss/FantomPit.h"
#include "core/PlayerData.h"
#include "economy/ResourceManager.h"
#include "factory/FactoryManager.h"
#include "inventory/InventoryItemData.h"
#include "inventory/InventoryManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/FpsInventory.h"
#include "platform/fps/FpsItem.h"
#include "platform/services/AdsService.h"
#include "platform/services/AnalyticsService.h"
#include "shop/UpgradeManager.h"

#include <nlohmann/json.hpp>

namespace islands {

// Works on a null or an object value, since the first key assigned turns null into an object. The
// report holds copies of the figures, so it stays valid after the engine is gone.
void AddGameReport(Engine& engine, nlohmann::json& report) {
    report["level"] = PlayerData::Level();
    nlohmann::json holdings = nlohmann::json::object();
    for (int i = 0; i < ResourceTypeCount; ++i) {
        const auto material = static_cast<ResourceType>(i);
        const ResourceManager* rm = ResourceManager::Instance();
        // With no live ResourceManager the count comes from LoadResource under the player's
        // prefix, so each material has its key either way.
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
        // An item without data counts as 0, which keeps both keys in the report.
        inventory[std::string(EnumName(item))] = data ? data->Amount() : 0;
    }
    report["inventory"] = inventory;
    report["kills"] = store.GetInt("EnemyKilled", 0);
    nlohmann::json ranks = nlohmann::json::object();
    for (ShopUpgradeItem item :
         {ShopUpgradeItem::Vacuum, ShopUpgradeItem::Pistol, ShopUpgradeItem::Shotgun})
        ranks[std::string(EnumName(item))] = UpgradeManager::GetUpgradeRank(item);
    report["ranks"] = ranks;
    // Without a factory manager the key is left out, which tells "no factory here" from a factory
    // that has paid out 0.
    if (const FactoryManager* factory = FactoryManager::Instance())
        report["factoryOutput"] = factory->PaidOut();
    // The story as the save holds it: every flag the game wrote, by key.
    nlohmann::json story = nlohmann::json::object();
    for (const SettingsStore::Entry& entry : store.Entries()) {
        for (const char* prefix : {"Storyteller_", "Merchant_", "FantomPit_", "LootBox_"}) {
            // Searching backwards from position 0 can only match at the start, so this is a prefix
            // test: "Merchant_X" passes, "OldMerchant_X" does not.
            if (entry.key.rfind(prefix, 0) == 0) story[entry.key] = entry.intValue;
        }
    }
    // Not covered by the prefixes, and written even when the save has no such key, as 0.
    story["IsFactoryActivated"] = store.GetInt("IsFactoryActivated", 0);
    report["story"] = story;
    // The boss pits: whether a fight runs, and the boss's health while it is there.
    nlohmann::json pits = nlohmann::json::array();
    std::vector<FantomPit*> found;
    engine.ActiveScene().FindComponents(found);
    for (const FantomPit* pit : found) {
        nlohmann::json entry = {{"guid", pit->Guid()}, {"active", pit->IsActive()}};
        const Object* boss = pit->Boss();
        Fantom* fantom = boss ? boss->GetComponent<Fantom>() : nullptr;
        // A pit without a boss object, or whose boss lacks the Fantom component or its health,
        // gets no "bossHealth"; the missing key does not mean a health of 0.
        if (fantom && fantom->Health()) entry["bossHealth"] = fantom->Health()->CurrentHealth();
        pits.push_back(entry);
    }
    report["pits"] = pits;
    // Both services are optional: one the engine does not have leaves its whole section out.
    if (const AdsService* ads = engine.FindService<AdsService>())
        report["ads"] = {{"shown", ads->ShownCount()}, {"closed", ads->ClosedCount()}};
    if (const AnalyticsService* analytics = engine.FindService<AnalyticsService>())
        report["analytics"] = {{"queued", analytics->QueuedCount()},
                               {"delivered", analytics->DeliveredCount()}};
    if (const FpsCharacter* player = FpsCharacter::LocalPlayer()) {
        const glm::vec3 p = player->Position();
        // A player without a health component is given 0 health, so "alive" is the key to read for
        // life or death.
        report["player"] = {
            {"position", {p.x, p.y, p.z}},
            {"alive", player->IsAlive()},
            {"health", player->Health() ? player->Health()->CurrentHealth() : 0.0f}};
        // What each quick slot holds ("" for an empty one), and the one in hand.
        if (const FpsInventory* hands = player->Inventory()) {
            nlohmann::json slots = nlohmann::json::array();
            // Empty slots are kept as entries, so a position in the array is the slot's number.
            for (int slot = 0; slot < hands->SlotCount(); ++slot) {
                const FpsItem* item = hands->SlotItem(slot);
                slots.push_back(item ? item->PrintableName() : "");
            }
            // Added to the "player" object built above; assigning that object later would wipe
            // these two keys.
            report["player"]["quickSlots"] = slots;
            report["player"]["selectedSlot"] = hands->SelectedSlot();
        }
    }
}

void AddAutopilotReport(const Autopilot& autopilot, nlohmann::json& report) {
    // Game seconds each level took to complete.
    const auto& reached = autopilot.LevelReachedAt();
    nlohmann::json levelSeconds = nlohmann::json::array();
    // Each entry is the gap between two neighbouring times, so there is one fewer than there are
    // times: 0, 40, 100 gives 40, 60. With no times or just one the array is empty.
    for (std::size_t i = 1; i < reached.size(); ++i)
        levelSeconds.push_back(reached[i] - reached[i - 1]);
    report["levelSeconds"] = levelSeconds;
    report["deaths"] = autopilot.Deaths();
    report["heals"] = autopilot.Heals();
    report["reloads"] = autopilot.Reloads();
    report["beams"] = autopilot.BeamsUsed();
    report["purchases"] = autopilot.Purchases();
    // Each level as a designer tunes it: the money it started with, and what happened in it
    // until the next level (the last one runs to the end of the run).
    const auto& arrivals = autopilot.Arrivals();
    const auto& bought = autopilot.Purchases();
    const auto& prices = autopilot.PurchasePrices();
    // A made-up arrival that closes the last level with the totals at the end of the run; its
    // level and money are never read. The kills come from the report, as 0 if it has none, and the
    // object check is there because value() throws on any other kind of JSON.
    const Autopilot::Arrival end{0,
                                 autopilot.LastSeenAt(),
                                 0,
                                 report.is_object() ? report.value("kills", 0) : 0,
                                 autopilot.Deaths(),
                                 autopilot.Heals(),
                                 bought.size()};
    nlohmann::json levels = nlohmann::json::array();
    for (std::size_t i = 0; i < arrivals.size(); ++i) {
        const Autopilot::Arrival& from = arrivals[i];
        // A level ends where the next one begins, and the last one at the closing totals.
        const Autopilot::Arrival& to = i + 1 < arrivals.size() ? arrivals[i + 1] : end;
        nlohmann::json purchases = nlohmann::json::array();
        // Each arrival holds how many purchases had been made by then, so the level's own are the
        // indexes from its count up to the next: 2 and 5 give purchases 2, 3 and 4. A purchase
        // with no matching price is listed at 0.
        for (std::size_t p = from.purchases; p < to.purchases; ++p)
            purchases.push_back(
                {{"item", bought[p]}, {"price", p < prices.size() ? prices[p] : 0}});
        // The arrivals hold running totals, so a level's figures are differences: 12 kills on
        // arrival and 20 at the next make 8. Only a level with an arrival after it is "finished".
        levels.push_back({{"level", from.level},
                          {"seconds", to.at - from.at},
                          {"finished", i + 1 < arrivals.size()},
                          {"moneyOnArrival", from.money},
                          {"kills", to.kills - from.kills},
                          {"deaths", to.deaths - from.deaths},
                          {"heals", to.heals - from.heals},
                          {"purchases", purchases}});
    }
    report["levels"] = levels;
}

}  // namespace islands
