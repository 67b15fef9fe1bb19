/*
 * Plays the part of an ad provider on frame time. A request starts a load countdown for its kind,
 * Tick runs it down and marks the kind ready, and Show spends that mark to put the ad on screen.
 * Close takes it off once its own countdown is over and requests the next. Events are queued by
 * Post and raised at the end of a Tick.
 */
#include "platform/services/AdsService.h"

#include "platform/core/Engine.h"

namespace islands {

namespace {

std::size_t Slot(AdKind kind) {
    return kind == AdKind::Rewarded ? 1 : 0;
}

}  // namespace

AdsService::AdsService(Engine& engine) : _engine(&engine) {
    engine.AddFrameHook([this](float, float unscaled) { Tick(unscaled); });
}

void AdsService::Initialize(std::string managerId) {
    if (_initialized) return;
    _initialized = true;
    _managerId = std::move(managerId);
    Request(AdKind::Interstitial);
    Request(AdKind::Rewarded);
}

void AdsService::Request(AdKind kind) {
    // No fill: the network never has an ad, so nothing ever loads.
    if (_fill == AdFill::NoFill) return;
    // A delay of 0 still counts as loading, since only negative values mean idle; the ad is then
    // ready at the next Tick.
    _loadingLeft[Slot(kind)] = _loadDelay;
}

bool AdsService::IsReady(AdKind kind) const {
    return _ready[Slot(kind)] && !_showing.active;
}

bool AdsService::Show(AdKind kind) {
    if (!IsReady(kind)) return false;
    // Spent before either outcome, so one load allows one Show.
    _ready[Slot(kind)] = false;
    if (_fill == AdFill::Fail) {
        Post([this, kind] {
            if (kind == AdKind::Interstitial) {
                InterstitialFailedEvent.Raise("house ad failed to show");
            } else {
                RewardedFailedEvent.Raise("house ad failed to show");
            }
        });
        Request(kind);
        return true;
    }
    _showing = {true, kind, _adDuration};
    ++_shownCount;
    Post([this, kind] { ShownEvent.Raise(kind); });
    return true;
}

bool AdsService::Close() {
    if (!_showing.CanClose()) return false;
    // Copied out first, because the reset below sets the kind back to Interstitial.
    const AdKind kind = _showing.kind;
    _showing = {};
    ++_closedCount;
    Post([this, kind] {
        HiddenEvent.Raise(kind);
        if (kind == AdKind::Interstitial) {
            InterstitialClosedEvent.Raise();
        } else {
            RewardedCompletedEvent.Raise();
        }
    });
    Request(kind);
    return true;
}

void AdsService::Tick(float unscaledDeltaTime) {
    if (_showing.active && _showing.timeLeft > 0.0f)
        _showing.timeLeft = std::max(0.0f, _showing.timeLeft - unscaledDeltaTime);
    for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
        float& left = _loadingLeft[Slot(kind)];
        if (left < 0.0f) continue;
        left -= unscaledDeltaTime;
        if (left <= 0.0f) {
            // Back to the idle mark, so that one request loads once: with 0.01 s left, a 0.02 s
            // frame gives -0.01, then -1.
            left = -1.0f;
            _ready[Slot(kind)] = true;
            Post([this, kind] { LoadedEvent.Raise(kind); });
        }
    }
    // Callbacks may post more (a start ad shown from the loaded callback); those wait for
    // the next frame, so one frame never chains without end.
    std::deque<std::function<void()>> now;
    now.swap(_pending);
    for (auto& callback : now) callback();
}

}  // namespace islands
