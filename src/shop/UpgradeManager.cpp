/*
 * Stores each item's upgrade rank in the settings and pairs it with price, power and level tables
 * from the loaded content. Reads go through GetUpgradeRank, which needs only the settings, or
 * GetUpgradeData, which hands out one record per item, shared for the run. AddUpgradeRank is the
 * write path here: it checks the record's limit, stores and saves the new rank, then raises the
 * event, so listeners find the new rank already in place.
 */
#include "shop/UpgradeManager.h"

#include "platform/base/Log.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/PerRun.h"
#include "shop/ShopUpgradeData.h"
#include "shop/ShopUpgradeTable.h"

#include <fmt/format.h>

#include <array>
#include <memory>

namespace islands {
namespace {

struct State {
    // Indexed by the item's numeric value. Built together on the first GetUpgradeData call, so a
    // null first entry means none exist yet.
    std::array<std::unique_ptr<ShopUpgradeData>, ShopUpgradeItemCount> records;
    bool tablesRead = false;
    Event<const ShopUpgradeData&> rankAdded;
};
PerRun<State> g_state;

}  // namespace

std::string UpgradeManager::RankKey(ShopUpgradeItem item) {
    return "UpgradeRank_" + std::string(EnumName(item));
}

int UpgradeManager::GetUpgradeRank(ShopUpgradeItem item) {
    // Ranks are read many times a frame (the shop, the vacuum, the autopilot's wishes): the
    // keys are made once.
    static const auto keys = [] {
        std::array<std::string, ShopUpgradeItemCount> out;
        for (int i = 0; i < ShopUpgradeItemCount; ++i)
            out[static_cast<std::size_t>(i)] = RankKey(static_cast<ShopUpgradeItem>(i));
        return out;
    }();
    const auto index = static_cast<std::size_t>(item);
    // The fallback is -1, both for a missing key and as the lower bound: a stored -5 reads as -1,
    // a stored 2 stays 2.
    const int fallback = GetDefaultRank(item);
    SettingsStore& store = Engine::Current().GetSettings();
    const int stored = index < keys.size() ? store.GetInt(keys[index], fallback)
                                           : store.GetInt(RankKey(item), fallback);
    // Anything below "not owned" in a save reads as not owned.
    return std::max(fallback, stored);
}

// The item's value indexes the array directly, so it must be below ShopUpgradeItemCount. Before
// any content is loaded the record comes back with empty lists; a later call fills the same
// object.
const ShopUpgradeData& UpgradeManager::GetUpgradeData(ShopUpgradeItem item) {
    State& state = g_state.Get();
    if (!state.records[0]) {
        for (int i = 0; i < ShopUpgradeItemCount; ++i) {
            state.records[static_cast<std::size_t>(i)] = std::make_unique<ShopUpgradeData>(
                static_cast<ShopUpgradeItem>(i), std::vector<int>{}, std::vector<int>{},
                std::vector<int>{});
        }
    }
    // The records are handed out by reference, so the tables are filled into them once the
    // content is there rather than replacing them.
    if (!state.tablesRead) {
        if (const Content* content = Content::Current()) {
            // Set before the lookups, so a missing table is logged once and its record keeps empty
            // lists for the run.
            state.tablesRead = true;
            for (auto& record : state.records) {
                const std::string name = "Upgrade" + std::string(EnumName(record->Item()));
                const auto* table = content->Assets().Get<ShopUpgradeTable>(name);
                if (!table) {
                    Log::Error("Upgrade table '{}' not found: {} cannot be bought or upgraded",
                               name, EnumName(record->Item()));
                    continue;
                }
                record->_powerList = table->PowerList();
                record->_priceList = table->PriceList();
                record->_levelList = table->LevelList();
            }
        }
    }
    return *state.records[static_cast<std::size_t>(item)];
}

bool UpgradeManager::AddUpgradeRank(ShopUpgradeItem item) {
    const ShopUpgradeData& data = GetUpgradeData(item);
    if (data.IsMaxRank()) return false;
    SettingsStore& store = Engine::Current().GetSettings();
    // A first purchase goes from -1 to 0, the next from 0 to 1.
    store.SetInt(RankKey(item), data.Rank() + 1);
    store.Book(fmt::format("Rank{}", EnumName(item)), 1);
    store.Save();
    g_state.Get().rankAdded.Raise(data);
    return true;
}

Event<const ShopUpgradeData&>& UpgradeManager::UpgradeRankAddEvent() {
    return g_state.Get().rankAdded;
}

}  // namespace islands
