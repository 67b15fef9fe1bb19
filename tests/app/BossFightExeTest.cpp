#include "ScratchFolder.h"
#include "support/RunIslands.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace islands {
namespace {

using test::RunIslands;

// A save at the last chunk with the pistol, as a player who has come that far holds it.
std::filesystem::path LastChunkSave(const ScratchFolder& dir, const std::string& name) {
    const auto save = dir / name;
    for (const char* kv : {"Level 5", "CheckpointIndex 5", "GuideIndex 1", "UpgradeRank_Pistol 2",
                           "PlayerResourceMoney 1000"}) {
        EXPECT_EQ(
            RunIslands("settings --save " + save.string() + " set " + kv + " --type int").exitCode,
            0);
    }
    return save;
}

nlohmann::json Play(const std::string& script, const std::filesystem::path& save, double seconds) {
    const auto r = RunIslands("--headless --game-seconds " + std::to_string(seconds) + " --input " +
                              std::string(ISLANDS_TEST_SCRIPTS) + "/" + script + " --save " +
                              save.string() + " --report json");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.exitCode == 0 ? nlohmann::json::parse(r.out) : nlohmann::json();
}

// The scripted player walks into the pit and stands in the boss's ray until it kills; back at
// the checkpoint, outside the wall, the fight is over, and walking in again starts it again.
// Nothing of the fight is stored until the boss is beaten: the same script with the pistol
// beating the second boss stores the pit.
TEST(BossFightExe, ADeathInTheFightEndsItTheNextStepInFightsAgainAndTheWinIsStored) {
    ScratchFolder dir;
    const auto dead = Play("boss-die-and-return.txt", LastChunkSave(dir, "dead.db"), 24.0);
    EXPECT_FALSE(dead["player"]["alive"]) << "the ray killed";
    EXPECT_EQ(dead["pits"][0]["active"], true);

    const auto back = Play("boss-die-and-return.txt", LastChunkSave(dir, "back.db"), 27.0);
    EXPECT_TRUE(back["player"]["alive"]);
    EXPECT_LT(back["player"]["position"][2], 141.0) << "at the checkpoint, outside the wall";
    EXPECT_EQ(back["pits"][0]["active"], false) << "the fight ended with the death";
    EXPECT_FALSE(back["pits"][0].contains("bossHealth")) << "and its boss went";
    EXPECT_LT(back["holdings"]["Money"], 1000) << "a death's penalty, as any death";

    const auto fight = Play("boss-die-and-return.txt", LastChunkSave(dir, "again.db"), 36.0);
    EXPECT_EQ(fight["pits"][0]["active"], true) << "walked in again";
    EXPECT_EQ(fight["pits"][0]["bossHealth"], 450.0) << "a whole new boss";
    EXPECT_FALSE(fight["story"].contains("FantomPit_QmTrEvXa"));

    const auto win = Play("boss-die-return-and-win.txt", LastChunkSave(dir, "won.db"), 60.0);
    EXPECT_EQ(win["story"]["FantomPit_QmTrEvXa"], 1);
    EXPECT_FALSE(win["pits"][0].contains("bossHealth")) << "beaten";
}

}  // namespace
}  // namespace islands
