/*
 * Counts down game time and, at each expiry, posts a notice and starts a routine that asks
 * AdsManager for an interstitial once the notice time has passed. With the default 180 s delay and
 * 3 s notice, the first notice comes at about 180 s of play, its ad about 3 s later.
 */
#include "services/AdsTimer.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "services/AdsManager.h"
#include "services/AdsScreen.h"

namespace islands {

void AdsTimer::Describe(Fields& f) {
    f.Field("_adDelaySec", _adDelaySec);
}

void AdsTimer::Start() {
    _timer = _adDelaySec;
}

void AdsTimer::Update() {
    _timer -= GetEngine().GetTime().DeltaTime();
    if (_timer <= 0.0f) {
        // The interval runs on through the countdown: notice to notice is exactly the delay.
        _timer = _adDelaySec;
        ShowAd();
    }
}

void AdsTimer::ShowAd() {
    AdsManager* ads = AdsManager::Instance();
    // Without a manager there is neither notice nor ad, and the timer simply runs on to its next
    // expiry.
    if (!ads) return;
    const int seconds = ads->AdNotificationTimeSec();
    if (AdsScreen* screen = AdsScreen::Current()) screen->ShowAdCountdown(seconds);
    StartRoutine(AdShowDelay(static_cast<float>(seconds)));
}

Routine AdsTimer::AdShowDelay(float delayTimeSec) {
    co_await Wait::Seconds(delayTimeSec);
    // Looked up again because the manager may have gone during the wait. The null requester means
    // nobody is waiting for a result.
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial(nullptr);
}

ISLANDS_REGISTER_COMPONENT(AdsTimer)

}  // namespace islands
