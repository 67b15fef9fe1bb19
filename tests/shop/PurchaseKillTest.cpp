#include "ScratchFolder.h"
#include "economy/ResourceManager.h"
#include "platform/settings/SettingsStore.h"
#include "shop/ShopPanel.h"
#include "support/DyingGame.h"
#include "support/KillDuring.h"
#include "support/TestWorld.h"
#include "ui/ManagerUI.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace islands {
namespace {

namespace fs = std::filesystem;

constexpr int StartMoney = 300000;
constexpr int KitPrice = 100;
constexpr int ShellPrice = 5;
constexpr int DefaultShells = 7;
const std::array<std::array<int, 5>, 3> Prices = {{{0, 1000, 5000, 9000, 10000},
                                                   {0, 2000, 5000, 10000, 15000},
                                                   {1500, 10000, 20000, 30000, 50000}}};
const std::array<const char*, 3> Items = {"Vacuum", "Pistol", "Shotgun"};

// The clicks of a shopping spree through every rank, the kits and the shells: one per frame.
std::vector<std::string> Spree() {
    const std::string items = "Hud/Shop/Content/Items/";
    const std::string buy = "Hud/Shop/Content/Detail/Buy/Button";
    std::vector<std::string> clicks;
    for (const char* entry : {"Vacuum", "Pistol", "Shotgun", "Aid"}) {
        clicks.push_back(items + entry);
        for (int i = 0; i < 5; ++i) clicks.push_back(buy);
        if (std::string(entry) == "Shotgun") clicks.push_back("Hud/Shop/Content/Detail/Ammo/Fill");
    }
    return clicks;
}

// Plays the spree on a game whose settings live in the file, telling the parent after each
// click's frame; then waits to be killed. With `dieAtMoneyChange` above 0 it kills itself the
// moment the money changes for that time, halfway through a purchase.
[[noreturn]] void Shop(const fs::path& path, int reportFd, int dieAtMoneyChange) {
    test::DyingGame game(path, dieAtMoneyChange);
    test::TestWorld& w = game.world;
    ManagerUI::Instance()->ShowShop(true);
    w.Frames(1);
    int step = 0;
    for (const std::string& click : Spree()) {
        w.Click(click);
        w.Frames(1);
        ++step;
        test::DyingGame::Report(reportFd, step);
    }
    for (;;) ::pause();
}

// Money spent must be what the stored ranks, kits and shells cost, whenever the game stops.
TEST(PurchaseKill, MoneySpentAlwaysMatchesWhatWasBought) {
    const ScratchFolder dir;
    std::mt19937 random(20261224);
    const int steps = static_cast<int>(Spree().size());
    for (int run = 0; run < 16; ++run) {
        // Half the runs are killed from outside at some point of a click's frame, half die
        // inside a purchase, just after its money changed.
        const bool fromOutside = run % 2 == 0;
        const int killAfter = std::uniform_int_distribution<int>(0, steps)(random);
        const int extraMicros = std::uniform_int_distribution<int>(0, 3000)(random);
        const int dieAt = fromOutside ? 0 : std::uniform_int_distribution<int>(1, 16)(random);
        SCOPED_TRACE(testing::Message() << "kill after " << killAfter << " clicks + " << extraMicros
                                        << " us, or at money change " << dieAt);
        const fs::path path = dir / ("spree-" + std::to_string(run) + ".db");
        {
            auto seed = SettingsStore::Open(path);
            seed->SetInt("Level", 20);
            seed->SetInt("PlayerResourceMoney", StartMoney);
            ASSERT_TRUE(seed->Save());
        }
        const std::string died =
            test::KillDuring([&](int fd) { Shop(path, fd, dieAt); },
                             fromOutside ? killAfter : steps, fromOutside ? extraMicros : 0);
        ASSERT_EQ(died, "") << "the shopper";

        Log::Clear();
        auto store = SettingsStore::Open(path);
        ASSERT_EQ(store->Path(), path);
        int cost = 0;
        for (std::size_t i = 0; i < Items.size(); ++i) {
            const int rank = store->GetInt(std::string("UpgradeRank_") + Items[i], -1);
            ASSERT_LE(rank, 4);
            for (int r = 0; r <= rank; ++r) cost += Prices[i][static_cast<std::size_t>(r)];
        }
        const int kits = store->GetInt("InventoryItemAmount_AidKit", 0);
        const int shells = store->GetInt("InventoryItemAmount_ShotgunAmmo", DefaultShells);
        cost += kits * KitPrice + (shells - DefaultShells) * ShellPrice;
        EXPECT_EQ(StartMoney - store->GetInt("PlayerResourceMoney"), cost)
            << "kits " << kits << ", shells " << shells;
    }
}

}  // namespace
}  // namespace islands
