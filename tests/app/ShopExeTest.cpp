/*
 * Plays the shop and the first story steps through the real executable, one process per step, so
 * the save file is all that carries over between them. The settings command prepares a save and
 * reads it back, while headless runs with input scripts do the playing. The shop tests go through
 * Play, which first marks the opening story as done; the story test starts the game directly,
 * because it has to live through that opening.
 */
#include "ScratchFolder.h"
#include "support/RunIslands.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace islands {
namespace {

using test::RunIslands;

// The scripts walk to the shop stand by the spawn, open the shop with the use key and click
// through it, as a player with a mouse would.
std::string Script(const std::string& name) {
    return std::string(ISLANDS_TEST_SCRIPTS) + "/" + name;
}

// An absent key gives an empty string, since the command then prints nothing to its output; the
// exit code is not looked at. The trailing line end is cut so that values compare as plain text.
std::string Get(const std::filesystem::path& save, const std::string& key) {
    std::string out = RunIslands("settings --save " + save.string() + " get " + key).out;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

void Set(const std::filesystem::path& save, const std::string& key, int value) {
    ASSERT_EQ(RunIslands("settings --save " + save.string() + " set " + key + " " +
                         std::to_string(value) + " --type int")
                  .exitCode,
              0);
}

std::string List(const std::filesystem::path& save) {
    return RunIslands("settings --save " + save.string() + " list").out;
}

// The two story keys are written only when absent, so playing a save again keeps its progress. An
// empty script name leaves out --input, and the game runs with no player.
nlohmann::json Play(const std::string& script, const std::filesystem::path& save,
                    int frames = 100) {
    // Past the prelude, which holds the controls while its texts run.
    if (Get(save, "GuideIndex").empty()) Set(save, "GuideIndex", 1);
    // The merchant's first talk is over: using him opens the shop.
    if (Get(save, "Merchant_0").empty()) Set(save, "Merchant_0", 1);
    const auto r = RunIslands("--headless --frames " + std::to_string(frames) +
                              (script.empty() ? "" : " --input " + Script(script)) + " --save " +
                              save.string() + " --report json");
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.exitCode == 0 ? nlohmann::json::parse(r.out) : nlohmann::json();
}

TEST(ShopExe, AScriptBuysThePistolWhichIsInItsQuickSlotAfterARestart) {
    ScratchFolder dir;
    const auto save = dir / "save.db";
    Set(save, "PlayerResourceMoney", 700);
    Play("shop-buy-pistol.txt", save);
    // Rank 0 already means owned; before the purchase the key is absent and would read as an empty
    // string.
    EXPECT_EQ(Get(save, "UpgradeRank_Pistol"), "0");
    EXPECT_EQ(Get(save, "PlayerResourceMoney"), "700") << "the first pistol's table price is 0";

    // Five frames without input: the pistol can be in its slot only because the save put it there.
    const auto again = Play("", save, 5);
    EXPECT_EQ(again["player"]["quickSlots"][1], "Pistol");
    EXPECT_EQ(again["player"]["quickSlots"][0], "Vacuum");

    // Its next rank costs 2000 and needs level 3: the same clicks buy it then.
    Set(save, "Level", 3);
    Set(save, "PlayerResourceMoney", 5000);
    Play("shop-buy-pistol.txt", save);
    EXPECT_EQ(Get(save, "UpgradeRank_Pistol"), "1");
    // 5000 less the price of 2000 leaves 3000.
    EXPECT_EQ(Get(save, "PlayerResourceMoney"), "3000");
}

TEST(ShopExe, BuyingWithTooLittleMoneyStoresExactlyWhatBrowsingStores) {
    ScratchFolder dir;
    const auto seed = dir / "seed.db";
    Set(seed, "Level", 3);
    Set(seed, "PlayerResourceMoney", 100);
    const auto browsed = dir / "browsed.db";
    const auto tried = dir / "tried.db";
    // Both saves are copies of one seed, so any difference between them afterwards comes from the
    // scripts.
    std::filesystem::copy_file(seed, browsed);
    std::filesystem::copy_file(seed, tried);
    Play("shop-browse.txt", browsed);
    Play("shop-no-money.txt", tried);
    // Comparing the whole lists also catches a stray key that a refused purchase might write, not
    // just a change in money or rank.
    EXPECT_EQ(List(tried), List(browsed));
    EXPECT_EQ(Get(tried, "PlayerResourceMoney"), "100");
    EXPECT_EQ(Get(tried, "UpgradeRank_Shotgun"), "");
}

}  // namespace
}  // namespace islands

namespace islands {
namespace {

TEST(StoryExe, AFreshPlayerReadsThePreludeTalksToTheMerchantAndBuysThePistol) {
    ScratchFolder dir;
    const auto save = dir / "save.db";
    // The save does not exist yet and no money is seeded; the pistol can still be bought because
    // its first price is 0. The run is limited by game time, not by a number of frames.
    const auto r = RunIslands("--headless --game-seconds 12 --input " +
                              Script("story-merchant.txt") + " --save " + save.string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Get(save, "Merchant_0"), "1");
    EXPECT_EQ(Get(save, "UpgradeRank_Pistol"), "0");
    EXPECT_EQ(Get(save, "GuideIndex"), "2") << "the prelude and the merchant's steps are done";
}

}  // namespace
}  // namespace islands
