/*
 * Shows ads from AdsService in the running game and checks who is paid, when play pauses and what
 * survives a scene change. A request goes to AdsManager with an IShowAd requester; the service
 * puts the ad on screen, and after the countdown and the closing the answer comes back to the
 * requester as OnAdShown, or as OnAdNotShown when no ad could be shown. MoneyOffer counts both
 * answers and pays only for a shown ad. The fill has to be set before the scene loads, and the
 * tests let 1.5 s pass before they ask for an ad.
 */
#include "economy/ResourceManager.h"
#include "platform/services/AdsService.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "services/AdsTimer.h"
#include "services/AnalyticManager.h"
#include "services/IShowAd.h"
#include "shop/NoMoneyPanel.h"
#include "support/GameScene.h"
#include "ui/AdNotificationBlock.h"
#include "ui/ManagerUI.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace islands {
namespace {

using test::TestWorld;

// Asks for a rewarded ad for money, as the shop's no-money panel does, and pays the
// reward in one commit when the ad was watched.
struct MoneyOffer : IShowAd {
    // Borrowed; Start sets it before any ad can call back.
    SettingsStore* settings = nullptr;
    int shown = 0, notShown = 0;
    void OnAdShown() override {
        ++shown;
        // Holds the writes together until the scope ends, so the reward makes a single commit,
        // which a test checks as SaveCount rising by 1.
        SettingsStore::Batch batch(*settings, "ad reward");
        ResourceManager::Instance()->AddResource(ResourceType::Money,
                                                 AdsManager::Instance()->MoneyReward());
    }
    void OnAdNotShown() override { ++notShown; }
};

struct AdsInTheGame : ::testing::Test {
    TestWorld w;
    // Bound to the store inside w, so w has to be declared before it.
    SettingsStore& store = w.GetEngine().GetSettings();
    MoneyOffer offer;
    int notReady = 0, failed = 0, closed = 0;

    void Start(AdFill fill) {
        // Set ahead of the scene, so the first ads to load already follow it.
        w.GetEngine().Service<AdsService>().SetFill(fill);
        ASSERT_TRUE(w.LoadBuiltInContent()) << w.ContentError();
        ASSERT_TRUE(w.LoadScene("Default"));
        offer.settings = &store;
        // The manager comes with the scene, so its events can be subscribed to only now.
        AdsManager* ads = AdsManager::Instance();
        ASSERT_NE(ads, nullptr);
        ads->InterstitialAdNotReady.Subscribe([this] { ++notReady; });
        ads->InterstitialAdFailedToShow.Subscribe([this] { ++failed; });
        ads->InterstitialAdClosed.Subscribe([this] { ++closed; });
        w.Seconds(1.5);  // the house ads load
    }
    int Money() { return ResourceManager::Instance()->GetResourceCount(ResourceType::Money); }
    const AdsService::Showing& OnScreen() {
        return w.GetEngine().Service<AdsService>().CurrentAd();
    }
    // The countdown runs in real time while play is paused; then the player closes the ad.
    void WatchAndClose() {
        // Six seconds at 60 frames a second, past the 5 the countdown starts from; the Close
        // button is still hidden when the ad opens.
        w.Frames(6 * 60);
        w.Click("AdCanvas/Panel/Close");
        w.Frames(2);
    }
};

TEST_F(AdsInTheGame, ARewardedAdPaysItsRewardOnceInOneCommitWhenClosedAfterItsCountdown) {
    Start(AdFill::Fill);
    ASSERT_TRUE(AdsManager::Instance()->IsAnyAdReady());
    EXPECT_TRUE(AdsManager::Instance()->IsLoaded());
    const int before = Money();
    AdsManager::Instance()->ShowRewardedVideo(&offer);
    w.Frames(2);
    ASSERT_TRUE(OnScreen().active);
    EXPECT_EQ(OnScreen().kind, AdKind::Rewarded);
    // Play stands still behind the ad, like behind a modal panel.
    EXPECT_EQ(w.GetEngine().GetTime().TimeScale(), 0.0f);
    EXPECT_TRUE(w.Find("AdCanvas/Panel")->ActiveSelf());
    EXPECT_FALSE(w.Find("AdCanvas/Panel/Close")->ActiveSelf());
    EXPECT_EQ(w.Find<Text>("AdCanvas/Panel/Countdown")->String(), "5");
    EXPECT_FALSE(w.GetEngine().Service<AdsService>().Close());  // too early

    // Read with the ad already up, so the one extra save below is the reward's.
    const auto saves = store.SaveCount();
    WatchAndClose();
    EXPECT_FALSE(OnScreen().active);
    EXPECT_FALSE(w.Find("AdCanvas/Panel")->ActiveSelf());
    EXPECT_EQ(w.GetEngine().GetTime().TimeScale(), 1.0f);
    EXPECT_EQ(offer.shown, 1);
    EXPECT_EQ(offer.notShown, 0);
    EXPECT_EQ(Money(), before + AdsManager::Instance()->MoneyReward());
    EXPECT_EQ(store.SaveCount(), saves + 1);
    // A second click or later frames pay nothing more.
    w.Click("AdCanvas/Panel/Close");
    w.Seconds(3.0);
    EXPECT_EQ(offer.shown, 1);
    EXPECT_EQ(Money(), before + AdsManager::Instance()->MoneyReward());
}

TEST_F(AdsInTheGame, WithoutARewardedAdTheInterstitialStandsInAndItsClosingPays) {
    Start(AdFill::Fill);
    AdsManager::Instance()->ShowRewardedVideo(&offer);
    w.Frames(1);
    WatchAndClose();
    ASSERT_EQ(offer.shown, 1);
    // The rewarded ad is loading again; the interstitial is ready.
    EXPECT_FALSE(w.GetEngine().Service<AdsService>().IsReady(AdKind::Rewarded));
    AdsManager::Instance()->ShowRewardedVideo(&offer);
    w.Frames(2);
    EXPECT_EQ(OnScreen().kind, AdKind::Interstitial);
    WatchAndClose();
    EXPECT_EQ(offer.shown, 2);
    // Only the second ad was an interstitial, so its event came once although the offer was paid
    // twice.
    EXPECT_EQ(closed, 1);
}

TEST_F(AdsInTheGame, NoFillPaysNothingAndTheRequesterHearsTheEnd) {
    Start(AdFill::NoFill);
    const int before = Money();
    EXPECT_FALSE(AdsManager::Instance()->IsAnyAdReady());
    EXPECT_FALSE(AdsManager::Instance()->IsLoaded());
    AdsManager::Instance()->ShowRewardedVideo(&offer);
    // Long enough for the request to be given up; the offer then hears OnAdNotShown once and play
    // is left running.
    w.Seconds(7.0);
    EXPECT_EQ(notReady, 1);
    EXPECT_EQ(offer.shown, 0);
    EXPECT_EQ(offer.notShown, 1);
    EXPECT_EQ(Money(), before);
    EXPECT_EQ(w.GetEngine().GetTime().TimeScale(), 1.0f);
}

TEST_F(AdsInTheGame, AnAdThatFailsToShowPaysNothingAndTheRequesterHearsTheEnd) {
    Start(AdFill::Fail);
    const int before = Money();
    // This fill gets an ad ready and fails only when it is shown, unlike NoFill, where nothing
    // gets ready.
    ASSERT_TRUE(AdsManager::Instance()->IsAnyAdReady());
    AdsManager::Instance()->ShowRewardedVideo(&offer);
    w.Frames(2);
    EXPECT_EQ(offer.notShown, 1);
    EXPECT_FALSE(OnScreen().active);
    AdsManager::Instance()->ShowInterstitial(&offer);  // the rewarded one is reloading
    w.Frames(2);
    // Two ads have failed by now, but the event belongs to interstitials alone, so the rewarded
    // one did not raise it.
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(offer.notShown, 2);
    EXPECT_EQ(offer.shown, 0);
    EXPECT_EQ(Money(), before);
}

TEST_F(AdsInTheGame, TheTimerAnnouncesEachAdWithACountdownAndKeepsItsInterval) {
    Start(AdFill::Fill);
    auto* notice = w.Find<AdNotificationBlock>("Hud/AdNotification");
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->GetObject().ActiveSelf());
    const double delay = 180.0;
    // Start has already used 1.5 s, so this stops at 179.9 s, just before the notice; the next 0.2
    // s cross 180.
    w.Seconds(delay - 1.5 - 0.1);
    EXPECT_FALSE(notice->GetObject().ActiveSelf());
    w.Seconds(0.2);
    EXPECT_TRUE(notice->GetObject().ActiveSelf());
    EXPECT_EQ(w.Find<Text>("Hud/AdNotification/Text")->String(), "Ad in 3...");
    EXPECT_FALSE(OnScreen().active);
    w.Seconds(3.0);
    ASSERT_TRUE(OnScreen().active);
    EXPECT_EQ(OnScreen().kind, AdKind::Interstitial);
    WatchAndClose();
    // Countdown and ad held the interval timer only while play was paused.
    const float left = w.Find<AdsTimer>("AdsTimer")->TimeLeft();
    // The interval starts again when the notice appears, loses the 3 s of its countdown and stands
    // still behind the ad: 180 - 3 = 177. Counting the 6 s of the ad as well would leave about
    // 171.
    EXPECT_NEAR(left, delay - 3.0, 0.2);
}

TEST_F(AdsInTheGame, AnAdOverTheShopKeepsItOpenAndPausedUntilThePlayerLeavesIt) {
    Start(AdFill::Fill);
    ManagerUI::Instance()->ShowShop(true);
    w.Frames(1);
    AdsManager::Instance()->ShowRewardedVideo(&offer);
    w.Frames(2);
    ASSERT_TRUE(AdsManager::Instance()->IsShowingAd());
    w.Tap(Key::Escape);  // does not reach the shop under the ad
    w.Frames(2);
    EXPECT_TRUE(ManagerUI::Instance()->IsPanelShown(UiPanel::Shop));
    WatchAndClose();
    EXPECT_EQ(offer.shown, 1);
    EXPECT_TRUE(ManagerUI::Instance()->IsPanelShown(UiPanel::Shop));
    // The ad's end must not set play going by itself: the open shop still holds the pause and the
    // cursor.
    EXPECT_EQ(w.GetEngine().GetTime().TimeScale(), 0.0f);
    EXPECT_TRUE(w.GetEngine().GetPlatform().CursorVisible());
    ManagerUI::Instance()->ShowShop(false);
    EXPECT_EQ(w.GetEngine().GetTime().TimeScale(), 1.0f);

    // A panel closed by the game behind an ad: play resumes when the ad ends.
    ManagerUI::Instance()->ShowShop(true);
    // Time for an ad to load again after the one just watched.
    w.Seconds(1.5);
    AdsManager::Instance()->ShowRewardedVideo(&offer);
    w.Frames(2);
    // The pause from before the ad is now out of date, so putting back the time scale of 0 found
    // at its start would leave the game standing still.
    ManagerUI::Instance()->ShowShop(false);
    WatchAndClose();
    EXPECT_EQ(w.GetEngine().GetTime().TimeScale(), 1.0f);
    EXPECT_TRUE(w.GetEngine().GetPlatform().CursorLocked());
}

// The first scene of a run makes the services; the game scene finds them and keeps them.
TEST(AdsServices, TheMenuMakesTheAdsAndAnalyticsAndTheGameKeepsTheSameOnes) {
    TestWorld w;
    ASSERT_TRUE(w.LoadBuiltInContent()) << w.ContentError();
    ASSERT_TRUE(w.LoadScene("Menu"));
    w.Frames(1);
    AdsManager* ads = AdsManager::Instance();
    AnalyticManager* analytics = AnalyticManager::Instance();
    ASSERT_NE(ads, nullptr);
    ASSERT_NE(analytics, nullptr);
    ASSERT_TRUE(w.LoadScene("Default"));
    w.Frames(2);
    EXPECT_EQ(AdsManager::Instance(), ads);
    EXPECT_EQ(AnalyticManager::Instance(), analytics);
    std::vector<AdsManager*> all;
    w.GetScene().FindComponents(all, true);
    // A second manager would be a copy made by the game scene. None at all also passes, so the
    // kept one need not be found through this scene.
    EXPECT_LE(all.size(), 1u) << "the game's own copy went";
}

TEST(AdsStartAd, TheStartAdIsShownAtTheFirstLoadOnly) {
    TestWorld w;
    w.File("scenes/S.json", R"({"objects": [
      {"name": "Ads", "components": [{"type": "AdsManager", "_showStartAd": true}]}]})");
    ASSERT_TRUE(w.LoadContent()) << w.ContentError();
    ASSERT_TRUE(w.LoadScene("S"));
    AdsService& service = w.GetEngine().Service<AdsService>();
    w.Seconds(1.5);
    ASSERT_TRUE(service.CurrentAd().active);
    w.Frames(6 * 60);
    // The scene file holds only the manager, so the ad is closed through the service and not by a
    // button.
    ASSERT_TRUE(service.Close());
    w.Seconds(3.0);  // the interstitial loads again: no second start ad
    EXPECT_FALSE(service.CurrentAd().active);
    EXPECT_EQ(service.ShownCount(), 1);
}

// A scene of the ads manager alone, past the wait before its first ad loads.
bool StartAdsAlone(TestWorld& w) {
    w.File("scenes/S.json",
           R"({"objects": [{"name": "Ads", "components": [{"type": "AdsManager"}]}]})");
    if (!w.LoadContent() || !w.LoadScene("S")) return false;
    w.Seconds(1.5);
    return true;
}

// The ad on screen, watched to its end and closed.
void WatchToTheEnd(TestWorld& w) {
    w.Frames(6 * 60);
    ASSERT_TRUE(w.GetEngine().Service<AdsService>().Close());
    w.Frames(2);
}

TEST(AdsRequester, ARequesterThatDiesBeforeTheEndIsNotCalled) {
    struct Panel final : Component, IShowAd {
        // Points to a counter in the test, so the count can be read after the panel is gone.
        int* calls = nullptr;
        void OnAdShown() override { ++*calls; }
    };
    TestWorld w;
    ASSERT_TRUE(StartAdsAlone(w)) << w.ContentError();
    int calls = 0;
    Object* holder = w.Create("Panel");
    Panel* panel = holder->AddComponent<Panel>();
    panel->calls = &calls;
    AdsManager::Instance()->ShowRewardedVideo(panel);
    // The request has been made and the ad runs on to its end, but there is nobody left to call;
    // the manager must notice the loss and not use the old pointer.
    w.GetEngine().DestroyImmediate(holder);
    WatchToTheEnd(w);
    EXPECT_EQ(calls, 0);
}

// An offer that is no component is held as long as it lives, and never after.
TEST(AdsRequester, ARequesterThatIsNoComponentIsCalledWhileItLivesOnly) {
    struct Offer final : IShowAd {
        int* calls = nullptr;
        void OnAdShown() override { ++*calls; }
    };
    for (const bool gone : {false, true}) {
        SCOPED_TRACE(gone ? "gone before the end" : "living");
        TestWorld w;
        ASSERT_TRUE(StartAdsAlone(w)) << w.ContentError();
        int calls = 0;
        auto offer = std::make_unique<Offer>();
        offer->calls = &calls;
        AdsManager::Instance()->ShowRewardedVideo(offer.get());
        // Deleted while its ad is still running. The manager got a plain pointer, so the end of
        // the offer itself must cancel the call; otherwise it would go to freed memory.
        if (gone) offer.reset();
        WatchToTheEnd(w);
        EXPECT_EQ(calls, gone ? 0 : 1);
    }
}

}  // namespace
}  // namespace islands

namespace islands {
namespace {

TEST_F(AdsInTheGame, TheShopsNoMoneyPanelPaysItsRewardOnceForAWatchedAd) {
    Start(AdFill::Fill);
    ManagerUI::Instance()->ShowShop(true);
    w.Frames(1);
    auto* panel = w.Find<NoMoneyPanel>("Hud/Shop/Content/NoMoney");
    ASSERT_NE(panel, nullptr);
    panel->Show(AdsManager::Instance()->MoneyReward());
    w.Frames(1);
    // Read after the panel opened, so only what follows the click can change it.
    const int before = Money();
    w.Click("Hud/Shop/Content/NoMoney/Watch");
    w.Frames(2);
    ASSERT_TRUE(OnScreen().active);
    WatchAndClose();
    EXPECT_EQ(Money(), before + AdsManager::Instance()->MoneyReward());
    EXPECT_FALSE(w.Find("Hud/Shop/Content/NoMoney")->ActiveSelf());
    // Leaves time for a late second payment to show up.
    w.Seconds(2.0);
    EXPECT_EQ(Money(), before + AdsManager::Instance()->MoneyReward()) << "once";
}

}  // namespace
}  // namespace islands
