#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneService.h"

#include <memory>
#include <string>
#include <vector>

namespace islands {

class IShowAd;
enum class AdKind;

/// The game's one gateway to the ads service: timed and start interstitials, rewarded ads on
/// request, and the requester told when its attempt has ended. Lives for the whole run; a
/// copy that arrives with a later scene destroys itself. An ad on screen pauses play like a
/// modal panel and gives back the time scale and cursor it found.
class AdsManager final : public SceneService<AdsManager> {
public:
    void Describe(Fields& f) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowInterstitial(IShowAd* requester);
    void ShowRewardedVideo(IShowAd* requester);

    bool IsAnyAdReady() const;
    bool IsLoaded() const { return _isLoaded; }
    int MoneyReward() const { return _moneyReward; }
    int AdNotificationTimeSec() const { return _adNotificationTimeSec; }
    /// Whether an ad is on screen now.
    bool IsShowingAd() const { return _pausedForAd; }

    Event<> AdsLoadedEvent;
    Event<> InterstitialAdFailedToShow;
    Event<> InterstitialAdClosed;
    Event<> InterstitialAdNotReady;

private:
    void OnAdLoadedEvent(AdKind kind);
    void InterstitialAdShowFailedEvent();
    void InterstitialAdClosedEvent();
    void RewardedAdFailedEvent();
    void RewardedAdCompletedEvent();
    void SetRequester(IShowAd* requester);
    /// Ends the attempt: the requester (if it still lives) hears once, then is forgotten.
    void EndAttempt(bool watched);
    void PauseForAd(bool pause);

    int _moneyReward = 50;
    bool _showStartAd = false;
    int _adNotificationTimeSec = 3;
    std::vector<std::string> _managerIds{"house"};

    bool _isLoaded = false;
    Ref<IShowAd> _requester;
    bool _isLoadedEventSent = false;
    bool _isStartAdShown = false;
    bool _pausedForAd = false;
    float _timeScaleBeforeAd = 1.0f;
    bool _cursorLockedBeforeAd = false;
    bool _cursorVisibleBeforeAd = true;
    std::vector<ScopedSubscription> _subscriptions;
};

}  // namespace islands
