/*
 * Checks which analytics events the game puts in its queue and with what parameters. A test loads
 * the game's scene or a small one written in place, causes something such as a finished level, a
 * fall or a click, and then reads the queue through Queued. In the GameScene tests the first start
 * has already queued one event, so what a test causes itself begins at index 1. Tests that store
 * IsFirstStart as 0 before loading begin with an empty queue.
 */
#include "core/PlayerData.h"
#include "economy/LevelChunk.h"
#include "economy/Receiver.h"
#include "harvesting/FallOutTrigger.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Button.h"
#include "services/AnalyticButton.h"
#include "services/AnalyticManager.h"
#include "support/GameScene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace islands {
namespace {

using test::GameScene;
using test::TestWorld;

// The events waiting in the run's queue, as (name, params) pairs.
std::vector<std::pair<std::string, nlohmann::json>> Queued(TestWorld& w) {
    // Reading leaves the events in the queue, so a test can call this again and compare counts.
    // The params are compared as parsed JSON, which makes the order of keys irrelevant.
    std::vector<std::pair<std::string, nlohmann::json>> out;
    AnalyticsQueue* queue = w.GetEngine().Service<AnalyticsService>().Queue();
    // A null queue reads as an empty list, the same result as a queue with nothing in it.
    if (!queue) return out;
    for (const auto& e : queue->Oldest(1000)) {
        const nlohmann::json j = nlohmann::json::parse(e.json);
        out.emplace_back(j["name"].get<std::string>(), j["params"]);
    }
    return out;
}

using AnalyticsInTheGame = GameScene;

TEST_F(AnalyticsInTheGame, TheFirstStartSendsTheFunnelStartOnceAndClearsTheFlag) {
    ASSERT_NE(AnalyticManager::Instance(), nullptr);
    const auto events = Queued(w);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, "LevelComplete");
    // The funnel start shares its name with real completions. Its -1 lies below the 0 that
    // finishing the first level reports, so the two can be told apart.
    EXPECT_EQ(events[0].second, nlohmann::json({{"Level", -1}}));
    EXPECT_FALSE(PlayerData::IsFirstStart());
    // The scene again (a copy of the services arrives and destroys itself): nothing more.
    ASSERT_TRUE(w.LoadScene("Default"));
    w.Frames(3);
    EXPECT_EQ(Queued(w).size(), 1u);
}

TEST(AnalyticsLaterStart, ALaterStartSendsNoFunnelStart) {
    TestWorld w;
    // Stored before the scene loads, so the flag is already down when the manager starts.
    w.GetEngine().GetSettings().SetInt("IsFirstStart", 0);
    ASSERT_TRUE(w.LoadBuiltInContent()) << w.ContentError();
    ASSERT_TRUE(w.LoadScene("Default"));
    w.Frames(3);
    EXPECT_TRUE(Queued(w).empty());
}

TEST_F(AnalyticsInTheGame, CompletingALevelReportsTheLevelBeforeItRises) {
    w.Tap(Key::T);  // the debug grant: enough for the first receiver
    w.Frames(2);
    Receiver* receiver = LevelChunk::CurrentReceiver();
    ASSERT_NE(receiver, nullptr);
    receiver->OnTriggerEnter(FpsCharacter::LocalPlayer()->GetObject());
    // Paying the receiver takes game time. The check on level 1 stops the test here if the level
    // has not risen yet.
    w.Seconds(3.0);
    ASSERT_EQ(PlayerData::Level(), 1);
    const auto events = Queued(w);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].first, "LevelComplete");
    // The level is 1 by now, but the event carries 0, the level that was completed. Index 0 holds
    // the funnel start.
    EXPECT_EQ(events[1].second, nlohmann::json({{"Level", 0}}));
}

TEST_F(AnalyticsInTheGame, KillMilestonesAndFallingOutAreReported) {
    // The count rises one at a time, so each milestone is hit exactly. Going on to 12 shows that
    // 11 and 12 report nothing after 10.
    for (int kills = 1; kills <= 12; ++kills) PlayerData::SetEnemyKilled(kills);
    w.Find<FallOutTrigger>("FallOut")->OnTriggerEnter(FpsCharacter::LocalPlayer()->GetObject());
    w.Seconds(FallOutTrigger::DeathDelaySec + 0.5);
    std::vector<int> milestones;
    int deaths = 0;
    // Picking events by name skips the funnel start, which is also in the queue.
    for (const auto& [name, params] : Queued(w)) {
        if (name == "EnemyKilled") milestones.push_back(params["Index"]);
        if (name == "PlayerDeath") {
            EXPECT_EQ(params, nlohmann::json({{"Source", "FallOut"}}));
            ++deaths;
        }
    }
    EXPECT_EQ(milestones, (std::vector<int>{1, 2, 4, 10}));
    EXPECT_EQ(deaths, 1);
}

TEST_F(AnalyticsInTheGame, TheHelpersSpellEachEventAndDoNothingWithoutAManager) {
    AnalyticManager::SendShopOpened(2);
    AnalyticManager::SendShopItemBought("Vacuum_0");
    AnalyticManager::SendRewardedAd("PowerBeamButton");
    AnalyticManager::SendStorytellerDialogueEnd(3);
    const auto events = Queued(w);
    // The funnel start plus one event for each of the four helper calls.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[1], std::make_pair(std::string("ShopOpened"), nlohmann::json({{"Level", 2}})));
    EXPECT_EQ(events[2], std::make_pair(std::string("ShopItemBought"),
                                        nlohmann::json({{"Shop_Item", "Vacuum_0"}})));
    EXPECT_EQ(events[3], std::make_pair(std::string("RewardedAD"),
                                        nlohmann::json({{"Source", "PowerBeamButton"}})));
    EXPECT_EQ(events[4], std::make_pair(std::string("StorytellerDialogueEnd"),
                                        nlohmann::json({{"Index", 3}})));
    // Destroying the manager must clear Instance at once, with no frame in between. The helper
    // called next then finds no manager and the count stays at 5.
    w.GetEngine().DestroyImmediate(&AnalyticManager::Instance()->GetObject());
    EXPECT_EQ(AnalyticManager::Instance(), nullptr);
    AnalyticManager::SendShopOpened(2);
    EXPECT_EQ(Queued(w).size(), 5u);
}

TEST(AnalyticButtons, SendTheirAuthoredEventWithOrWithoutAParameter) {
    TestWorld w;
    w.GetEngine().GetSettings().SetInt("IsFirstStart", 0);
    w.File("scenes/S.json", R"({"objects": [
      {"name": "Services", "components": [{"type": "AnalyticManager"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Plain", "components": [{"type": "Button"}, {"type": "AnalyticButton", "_eventName": "Discord"}]},
        {"name": "Param", "components": [{"type": "Button"},
          {"type": "AnalyticButton", "_eventName": "Menu", "_paramName": "Item", "_paramValue": "Credits"}]},
        {"name": "Empty", "components": [{"type": "Button"}, {"type": "AnalyticButton", "_paramName": "Item"}]},
        {"name": "Web", "components": [{"type": "Button"}, {"type": "OpenUrlButton", "_url": "https://example.org/islands"}]}]}]})");
    ASSERT_TRUE(w.LoadContent()) << w.ContentError();
    ASSERT_TRUE(w.LoadScene("S"));
    w.Frames(2);
    for (const char* b : {"Canvas/Plain", "Canvas/Param", "Canvas/Empty", "Canvas/Web"}) w.Click(b);
    w.Frames(1);
    const auto events = Queued(w);
    // Four clicks give two events: "Empty" has a parameter name but no event name and sends
    // nothing, and "Web" only opens its address.
    ASSERT_EQ(events.size(), 2u);
    // Without a parameter the params are an empty object, not null.
    EXPECT_EQ(events[0], std::make_pair(std::string("Discord"), nlohmann::json::object()));
    EXPECT_EQ(events[1],
              std::make_pair(std::string("Menu"), nlohmann::json({{"Item", "Credits"}})));
    EXPECT_EQ(w.GetEngine().GetPlatform().OpenedUrls(),
              std::vector<std::string>{"https://example.org/islands"});
    // Disabled, the button no longer reports.
    w.Find("Canvas/Plain")->GetComponent<AnalyticButton>()->SetEnabled(false);
    // Only the AnalyticButton is off. The Button beside it is still clicked, so the count would
    // reach 3 if the component kept listening while disabled.
    w.Find<Button>("Canvas/Plain")->Click();
    EXPECT_EQ(Queued(w).size(), 2u);
}

}  // namespace
}  // namespace islands
