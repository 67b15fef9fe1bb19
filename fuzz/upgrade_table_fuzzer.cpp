// An upgrade table, fed from bytes as the content loader reads a data asset: it must load or
// report content errors, and a table that loads must answer every question the shop asks at
// every rank a save can hold, never crash, overflow or leak.
#include "FuzzFolder.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/settings/SettingsStore.h"
#include "shop/ShopUpgradeData.h"
#include "shop/ShopUpgradeTable.h"
#include "shop/UpgradeManager.h"

#include <climits>
#include <memory>
#include <string>

namespace {

// The ranks are read from the stored settings of the engine that runs.
islands::Engine& TheEngine() {
    static const std::unique_ptr<islands::Engine> engine = [] {
        auto e = std::make_unique<islands::Engine>();
        e->SetSettings(islands::SettingsStore::InMemory());
        return e;
    }();
    return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    islands::Log::SetSink({});
    TheEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace islands;
    ShopUpgradeTable table;
    if (!fuzz::ReadAsset(data, size, table)) return 0;
    const ShopUpgradeData vacuum(ShopUpgradeItem::Vacuum, table.PowerList(), table.PriceList(),
                                 table.LevelList());
    SettingsStore& settings = TheEngine().GetSettings();
    const std::string key = UpgradeManager::RankKey(ShopUpgradeItem::Vacuum);
    for (int rank : {INT_MIN, -2, -1, 0, 1, 2, vacuum.MaxRank(), vacuum.MaxRank() + 1, INT_MAX}) {
        settings.SetInt(key, rank);
        (void)vacuum.Rank();
        (void)vacuum.Power();
        (void)vacuum.NextRankPower();
        (void)vacuum.NextRankPrice();
        (void)vacuum.NextRankLevel();
        (void)vacuum.IsLocked();
        (void)vacuum.IsMaxRank();
        (void)vacuum.IsBought();
    }
    return 0;
}
