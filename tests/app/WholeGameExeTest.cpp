// The whole game through the executable: the autopilot from a fresh save to the epilogue,
// the same seed twice, its recording replayed, and runs killed at random moments.
#include "ScratchFolder.h"
#include "support/RunIslands.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>

namespace islands {
namespace {

using test::RunIslands;

std::map<std::string, std::string> Stored(const std::filesystem::path& save) {
    std::map<std::string, std::string> keys;
    std::istringstream lines(RunIslands("settings --save " + save.string() + " list").out);
    for (std::string line; std::getline(lines, line);) {
        const auto tab = line.find('\t');
        keys[line.substr(0, tab)] = line.substr(line.rfind('\t') + 1);
    }
    return keys;
}

int IntOf(const std::map<std::string, std::string>& keys, const std::string& key, int absent) {
    const auto it = keys.find(key);
    return it == keys.end() ? absent : std::stoi(it->second);
}

std::string FullRun(const std::filesystem::path& save, const std::string& extra = "") {
    return "--headless --autopilot --no-progress --seed 5 --until epilogue --report json --save " +
           save.string() + " " + extra;
}

int CountWithPrefix(const std::map<std::string, std::string>& keys, const std::string& prefix) {
    int n = 0;
    for (const auto& [key, value] : keys) n += key.rfind(prefix, 0) == 0 && value == "1";
    return n;
}

TEST(WholeGame, TheAutopilotPlaysAFreshSaveToTheEpilogueTheSameWayTwiceAndItsRecordingReplays) {
    ScratchFolder dir;
    const auto save = dir / "a.db";
    const auto recording = dir / "run.txt";
    auto a = RunIslands(FullRun(save, "--record " + recording.string()));
    ASSERT_EQ(a.exitCode, 0) << a.err;
    auto report = nlohmann::json::parse(a.out);
    ASSERT_FALSE(report["epilogueSeconds"].is_null()) << a.out;
    EXPECT_EQ(report["level"], 6) << "every chunk stands and every receiver is complete";
    EXPECT_EQ(report["levelSeconds"].size(), 6u);
    EXPECT_GT(report["kills"].get<int>(), 0);
    EXPECT_GT(report["factoryOutput"].get<int>(), 0);
    EXPECT_FALSE(report["purchases"].empty());
    EXPECT_GT(report["reloads"].get<int>(), 0);
    EXPECT_GT(report["heals"].get<int>(), 0) << "the boss's ray hurts";

    // Every story key the game writes.
    const auto keys = Stored(save);
    std::ifstream file(std::string(ISLANDS_CONTENT_DIR) + "/scenes/Default.json");
    const std::string scene((std::istreambuf_iterator<char>(file)), {});
    for (const char* key :
         {"Storyteller_0", "Storyteller_1", "Storyteller_2", "Merchant_0", "IsFactoryActivated"})
        EXPECT_EQ(IntOf(keys, key, 0), 1) << key;
    EXPECT_EQ(CountWithPrefix(keys, "FantomPit_"), 1);
    int chests = 0;
    for (std::size_t at = 0; (at = scene.find("\"type\": \"LootBox\"", at)) != std::string::npos;
         ++at)
        ++chests;
    EXPECT_GT(chests, 0);
    EXPECT_EQ(CountWithPrefix(keys, "LootBox_"), chests) << "every chest opened";
    for (const char* item : {"Vacuum", "Pistol", "Shotgun"})
        EXPECT_GE(IntOf(keys, std::string("UpgradeRank_") + item, -1), 0) << item;
    EXPECT_GT(IntOf(keys, "EnemyKilled", 0), 0);

    auto b = RunIslands(FullRun(dir / "b.db"));
    ASSERT_EQ(b.exitCode, 0) << b.err;
    EXPECT_EQ(test::GameOf(a.out), test::GameOf(b.out)) << "the same seed plays the same game";

    // The recorded inputs alone, on a fresh save, leave the same save behind.
    auto replay = RunIslands("--headless --no-progress --seed 5 --frames " +
                             std::to_string(report["frames"].get<long>()) + " --input " +
                             recording.string() + " --save " + (dir / "c.db").string());
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_EQ(Stored(dir / "c.db"), keys);
}

// Killed ten times at random moments, each time started again from its save, the run still
// reaches the epilogue, and nothing it has won is ever taken back by a kill.
TEST(WholeGame, KilledTenTimesItStillReachesTheEpilogueAndNoCounterGoesBack) {
    ScratchFolder dir;
    auto reference = RunIslands(FullRun(dir / "reference.db"));
    ASSERT_EQ(reference.exitCode, 0) << reference.err;
    // Moments of the run are told by its commits: a kill falls just before or just after
    // one, where a pulled plug does the most harm, and the same moments come every time.
    const auto commits = nlohmann::json::parse(reference.out)["commits"]["total"].get<double>();

    const auto save = dir / "s.db";
    std::mt19937 random(2026);
    std::uniform_real_distribution<double> moment(0.03, 0.12);
    std::bernoulli_distribution afterIt(0.5);
    std::map<std::string, std::string> before;
    const std::vector<std::string> prefixes = {
        "Level",     "CheckpointIndex", "EnemyKilled", "UpgradeRank_",       "Storyteller_",
        "Merchant_", "FantomPit_",      "LootBox_",    "IsFactoryActivated", "GuideIndex"};
    int kills = 0;
    for (int attempt = 0; attempt < 10; ++attempt) {
        const auto at = static_cast<int>(std::ceil(commits * moment(random)));
        const std::string when = afterIt(random) ? "after" : "before";
        auto run = RunIslands(
            FullRun(save, "--exit-at-commit " + std::to_string(at) + " --exit-when " + when));
        if (run.exitCode == 0) break;                 // it got to the end before this kill
        ASSERT_EQ(run.exitCode, 128 + 9) << run.err;  // by the shell
        ++kills;
        const auto after = Stored(save);
        for (const auto& [key, value] : before) {
            for (const std::string& prefix : prefixes) {
                if (key.rfind(prefix, 0) != 0 || key == "LevelComplete") continue;
                EXPECT_GE(IntOf(after, key, -1), std::stoi(value))
                    << key << " went back at kill " << kills;
            }
        }
        before = after;
    }
    EXPECT_GE(kills, 5) << "most kills fell inside the run";
    auto last = RunIslands(FullRun(save));
    ASSERT_EQ(last.exitCode, 0) << last.err;
    EXPECT_FALSE(nlohmann::json::parse(last.out)["epilogueSeconds"].is_null()) << last.out;
    EXPECT_EQ(IntOf(Stored(save), "Storyteller_2", 0), 1);
}

// A save left by the six-chunk island of before (whose last receiver asked for ore, and whose
// third storyteller stood elsewhere) still plays; the menu's one-time reset wipes it, pays the
// reward and keeps a copy.
TEST(WholeGame, AnOlderIslandsSaveLoadsAndTheMenuResetsItOnceKeepingACopy) {
    ScratchFolder dir;
    const auto save = dir / "old.db";
    for (const char* kv :
         {"Level 5", "CheckpointIndex 5", "PlayerResourceWood 3", "PlayerResourceMoney 1025",
          "ReceiverResourceWood 40", "ReceiverResourceStone 20", "ReceiverResourceOre 10",
          "GuideIndex 4", "Storyteller_1 1", "Storyteller_2 1", "Merchant_0 1",
          "UpgradeRank_Pistol 0", "EnemyKilled 12", "IsFirstStart 0"})
        ASSERT_EQ(RunIslands("settings --save " + save.string() + " set " + kv).exitCode, 0);
    const auto old = Stored(save);

    auto game = RunIslands("--headless --frames 300 --report json --save " + save.string());
    ASSERT_EQ(game.exitCode, 0) << game.err;
    EXPECT_EQ(game.err, "") << "no error and no warning";
    const auto report = nlohmann::json::parse(game.out);
    EXPECT_EQ(report["level"], 5);
    EXPECT_EQ(report["checkpoint"], 5);
    EXPECT_NEAR(report["player"]["position"][2].get<double>(), 140.0, 1.0) << "at its checkpoint";

    auto menu = RunIslands("--headless --scene Menu --frames 5 --save " + save.string());
    ASSERT_EQ(menu.exitCode, 0) << menu.err;
    const auto wiped = Stored(save);
    EXPECT_EQ(IntOf(wiped, "IsWiped", 0), 1);
    EXPECT_EQ(IntOf(wiped, "Level", 0), 0);
    EXPECT_GT(IntOf(wiped, "PlayerResourceMoney", 0), 0) << "the reset's reward";
    auto copy = save;
    copy += ".before-reset";
    const auto kept = Stored(copy);
    for (const auto& [key, value] : old)
        EXPECT_EQ(kept.count(key) ? kept.at(key) : "", value) << key;
    auto again = RunIslands("--headless --scene Menu --frames 5 --save " + save.string());
    ASSERT_EQ(again.exitCode, 0) << again.err;
    // The wiped save starts afresh: the menu's analytics count its first start.
    auto after = Stored(save);
    EXPECT_EQ(IntOf(after, "IsFirstStart", 1), 0);
    after.erase("IsFirstStart");
    EXPECT_EQ(after, wiped) << "only once";
}

}  // namespace
}  // namespace islands
