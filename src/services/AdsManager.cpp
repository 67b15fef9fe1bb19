/*
 * Carries ad requests to the ads service and its results back to whoever asked. A show call stores
 * the requester, the service's events lead to EndAttempt, and that tells the requester whether the
 * ad was watched. Separately, the shown and hidden events drive PauseForAd, which stops play and
 * later restores it. Only the registered instance subscribes in Start, so a duplicate never
 * handles ad events.
 */
#include "services/AdsManager.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/services/AdsService.h"
#include "services/AdsScreen.h"
#include "services/IShowAd.h"

namespace islands {

void AdsManager::Describe(Fields& f) {
    f.Field("_moneyReward", _moneyReward);
    f.Field("_showStartAd", _showStartAd);
    f.Field("_adNotificationTimeSec", _adNotificationTimeSec);
    f.Field("_managerIds", _managerIds);
}

void AdsManager::Awake() {
    if (!RegisterOrLeave()) return;
    GetEngine().DontDestroyOnLoad(GetObject());
}

void AdsManager::OnDestroy() {
    // A duplicate being destroyed must not touch the pause, which belongs to the registered
    // instance.
    if (!IsInstance()) return;
    // If the manager goes while an ad is up, play would otherwise stay at time scale zero.
    PauseForAd(false);
}

void AdsManager::Start() {
    if (!IsInstance()) return;
    AdsService& ads = GetEngine().Service<AdsService>();
    // The house service raises its callbacks on the main thread already.
    ads.Initialize(_managerIds.empty() ? std::string() : _managerIds[0]);
    const auto life = LifeToken();
    _subscriptions.push_back(
        ads.LoadedEvent.SubscribeScoped(life, [this](AdKind kind) { OnAdLoadedEvent(kind); }));
    _subscriptions.push_back(ads.InterstitialFailedEvent.SubscribeScoped(
        life, [this](const std::string&) { InterstitialAdShowFailedEvent(); }));
    _subscriptions.push_back(
        ads.InterstitialClosedEvent.SubscribeScoped(life, [this] { InterstitialAdClosedEvent(); }));
    _subscriptions.push_back(ads.RewardedFailedEvent.SubscribeScoped(
        life, [this](const std::string&) { RewardedAdFailedEvent(); }));
    _subscriptions.push_back(
        ads.RewardedCompletedEvent.SubscribeScoped(life, [this] { RewardedAdCompletedEvent(); }));
    _subscriptions.push_back(
        ads.ShownEvent.SubscribeScoped(life, [this](AdKind) { PauseForAd(true); }));
    _subscriptions.push_back(
        ads.HiddenEvent.SubscribeScoped(life, [this](AdKind) { PauseForAd(false); }));
}

bool AdsManager::IsAnyAdReady() const {
    const AdsService* ads = GetEngine().FindService<AdsService>();
    // Either kind will do, because a rewarded request falls back to an interstitial.
    return ads && (ads->IsReady(AdKind::Rewarded) || ads->IsReady(AdKind::Interstitial));
}

void AdsManager::SetRequester(IShowAd* requester) {
    _requester = requester;
}

void AdsManager::EndAttempt(bool watched) {
    IShowAd* requester = _requester.Get();
    // Forgotten first: a requester that asks again from its callback starts a new attempt,
    // and no later callback of this ad can reach it a second time.
    SetRequester(nullptr);
    if (!requester) return;
    if (watched) {
        requester->OnAdShown();
    } else {
        requester->OnAdNotShown();
    }
}

void AdsManager::ShowInterstitial(IShowAd* requester) {
    // Stored before Show, so the requester is in place whenever the result arrives. Null is
    // allowed, as for timed and start ads: nobody is told the outcome.
    SetRequester(requester);
    AdsService& ads = GetEngine().Service<AdsService>();
    if (ads.IsReady(AdKind::Interstitial)) {
        ads.Show(AdKind::Interstitial);
        return;
    }
    // Nothing to show: the requester hears that its attempt is over, without a reward.
    InterstitialAdNotReady.Raise();
    EndAttempt(false);
}

void AdsManager::ShowRewardedVideo(IShowAd* requester) {
    SetRequester(requester);
    AdsService& ads = GetEngine().Service<AdsService>();
    if (ads.IsReady(AdKind::Rewarded)) {
        ads.Show(AdKind::Rewarded);
        return;
    }
    // The fallback keeps the same requester, so closing the interstitial counts as watched and
    // reaches it through OnAdShown, just as a completed rewarded ad would. If that is not ready
    // either, it hears OnAdNotShown.
    ShowInterstitial(requester);
}

void AdsManager::OnAdLoadedEvent(AdKind kind) {
    if (kind != AdKind::Interstitial) return;
    // Later interstitial loads pass this by, so AdsLoadedEvent is raised once in the manager's
    // life.
    if (!_isLoadedEventSent) {
        _isLoadedEventSent = true;
        AdsLoadedEvent.Raise();
        _isLoaded = true;
    }
    if (_showStartAd && !_isStartAdShown) {
        // Marked before the request, so a load reported while the ad is being shown cannot start a
        // second one.
        _isStartAdShown = true;
        ShowInterstitial(nullptr);
    }
}

// A failed ad was not watched, so it pays nothing; its requester still hears of the end.
void AdsManager::InterstitialAdShowFailedEvent() {
    InterstitialAdFailedToShow.Raise();
    EndAttempt(false);
}

void AdsManager::InterstitialAdClosedEvent() {
    InterstitialAdClosed.Raise();
    // An interstitial has no separate completion event here; closing it is what counts as watching
    // it.
    EndAttempt(true);
}

void AdsManager::RewardedAdFailedEvent() {
    EndAttempt(false);
}

void AdsManager::RewardedAdCompletedEvent() {
    EndAttempt(true);
}

void AdsManager::PauseForAd(bool pause) {
    // A repeated pause would save the ad's own zero time scale and free cursor as the state to
    // return to, and a resume without a pause would apply values never saved.
    if (pause == _pausedForAd) return;
    _pausedForAd = pause;
    Engine& engine = GetEngine();
    Platform& platform = engine.GetPlatform();
    if (pause) {
        _timeScaleBeforeAd = engine.GetTime().TimeScale();
        _cursorLockedBeforeAd = platform.CursorLocked();
        _cursorVisibleBeforeAd = platform.CursorVisible();
        engine.SetTimeScale(0.0f);
        platform.SetCursorVisible(true);
        platform.SetCursorLocked(false);
        return;
    }
    // A modal panel may have opened or closed behind the ad: what it needs wins over what
    // was before.
    const AdsScreen* screen = AdsScreen::Current();
    const bool panelOpen = screen && screen->AnyModalPanelShown();
    // With a panel open, play stays stopped and the cursor free, whatever was saved. With none
    // open and a saved scale of 1, the scale and cursor come back as they were.
    if (panelOpen || _timeScaleBeforeAd > 0.0f) {
        engine.SetTimeScale(panelOpen ? 0.0f : _timeScaleBeforeAd);
        platform.SetCursorVisible(panelOpen || _cursorVisibleBeforeAd);
        platform.SetCursorLocked(!panelOpen && _cursorLockedBeforeAd);
    } else {
        // The ad found play already stopped, yet no panel is open now, as when a panel closed
        // behind the ad. Restoring the saved zero would leave the game frozen, so normal play
        // resumes with the cursor hidden and locked.
        engine.SetTimeScale(1.0f);
        platform.SetCursorVisible(false);
        platform.SetCursorLocked(true);
    }
}

ISLANDS_REGISTER_COMPONENT(AdsManager)

}  // namespace islands
