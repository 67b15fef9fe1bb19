#include "ScratchFolder.h"
#include "economy/ResourceManager.h"
#include "platform/core/Clock.h"
#include "platform/settings/SettingsStore.h"
#include "support/DyingGame.h"
#include "support/KillDuring.h"
#include "support/TestWorld.h"
#include "ui/ManagerUI.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>

namespace islands {
namespace {

namespace fs = std::filesystem;

constexpr int StartWood = 200;
constexpr int Feeds = 30;

// Feeds the factory one wood at a time, a wall-clock second after each feed (a plank takes
// two), telling the parent after each; then waits to be killed. With `dieAtChange` above 0 it
// kills itself the moment the holdings change for that time, halfway through a feed.
[[noreturn]] void Feed(const fs::path& path, int reportFd, int dieAtChange) {
    test::DyingGame game(path, dieAtChange);
    test::TestWorld& w = game.world;
    ManagerUI::Instance()->ShowFactory(true);
    w.Frames(1);
    auto& clock = static_cast<ManualClock&>(w.GetEngine().GetClock());
    for (int step = 1; step <= Feeds; ++step) {
        w.Click("Hud/Factory/Content/Wood/AddOne");
        w.Frames(1);
        clock.Advance(std::chrono::seconds(1));
        w.Frames(1);
        test::DyingGame::Report(reportFd, step);
    }
    for (;;) ::pause();
}

// Wood held, wood queued and planks paid always add up to the wood there was.
TEST(FeedingKill, NoWoodIsLostOrMadeTwiceWheneverTheGameStops) {
    const ScratchFolder dir;
    std::mt19937 random(20261224);
    for (int run = 0; run < 12; ++run) {
        const bool fromOutside = run % 2 == 0;
        const int killAfter = std::uniform_int_distribution<int>(0, Feeds)(random);
        const int extraMicros = std::uniform_int_distribution<int>(0, 3000)(random);
        const int dieAt = fromOutside ? 0 : std::uniform_int_distribution<int>(1, 40)(random);
        SCOPED_TRACE(testing::Message() << "kill after " << killAfter << " feeds + " << extraMicros
                                        << " us, or at change " << dieAt);
        const fs::path path = dir / ("feed-" + std::to_string(run) + ".db");
        {
            auto seed = SettingsStore::Open(path);
            seed->SetInt("Level", 2);
            seed->SetInt("CheckpointIndex", 2);
            seed->SetInt("GuideIndex", 6);
            seed->SetInt("PlayerResourceWood", StartWood);
            ASSERT_TRUE(seed->Save());
        }
        const std::string died =
            test::KillDuring([&](int fd) { Feed(path, fd, dieAt); },
                             fromOutside ? killAfter : Feeds, fromOutside ? extraMicros : 0);
        ASSERT_EQ(died, "");

        auto store = SettingsStore::Open(path);
        const int held = store->GetInt("PlayerResourceWood");
        const int queued = store->GetInt("ConversionAmount_Wood");
        const int planks = store->GetInt("PlayerResourcePlanks");
        EXPECT_EQ(held + queued + planks, StartWood)
            << "held " << held << ", queued " << queued << ", planks " << planks;
    }
}

}  // namespace
}  // namespace islands
