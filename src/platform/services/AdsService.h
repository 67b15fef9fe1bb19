#pragma once

#include "platform/core/EnumNames.h"
#include "platform/core/Event.h"

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace islands {

class Engine;

/// Ad kinds, numbered as mediation services number them.
enum class AdKind { Interstitial = 1, Rewarded = 2 };

/// How the house-ad provider answers: every ad loads and shows (Fill), none ever loads
/// (NoFill), or ads load but fail when shown (Fail).
enum class AdFill { Fill, NoFill, Fail };

template <>
struct EnumNames<AdFill> {
    static constexpr std::array<std::string_view, 3> Names{"fill", "no-fill", "fail"};
};

/// The ads mediation service (an engine service), with a house-ad provider: an ad "loads"
/// a moment after it is asked for, and a shown ad stays on screen for its countdown, after
/// which the player may close it (a window draws it as a full-screen panel; see
/// CurrentAd). Every callback is raised on the main thread, at the frame hook after the
/// cause, never inside the call that caused it. Time is unscaled: an ad counts down while
/// the game is paused for it.
class AdsService {
public:
    explicit AdsService(Engine& engine);
    AdsService(const AdsService&) = delete;
    AdsService& operator=(const AdsService&) = delete;

    /// Before Initialize (a run's --ads option).
    void SetFill(AdFill fill) { _fill = fill; }
    AdFill Fill() const { return _fill; }
    /// Seconds from a request to the loaded callback, and of an ad's countdown.
    void SetLoadDelay(float seconds) { _loadDelay = seconds; }
    void SetAdDuration(float seconds) { _adDuration = seconds; }

    /// Starts loading one ad of each kind. `managerId` names the placement set in reports.
    void Initialize(std::string managerId);
    bool IsInitialized() const { return _initialized; }
    const std::string& ManagerId() const { return _managerId; }

    bool IsReady(AdKind kind) const;
    /// Shows a loaded ad of that kind; false (and nothing happens) when none is ready or an
    /// ad is already on screen. A provider that fails to show raises the kind's failed
    /// callback instead.
    bool Show(AdKind kind);

    /// The ad on screen, for the window's panel.
    struct Showing {
        bool active = false;
        AdKind kind = AdKind::Interstitial;
        float timeLeft = 0.0f;  // of the countdown
        bool CanClose() const { return active && timeLeft <= 0.0f; }
    };
    const Showing& CurrentAd() const { return _showing; }
    /// The player's close button: ends the ad once its countdown is over (a rewarded ad then
    /// counts as watched to the end). False, and nothing happens, before that.
    bool Close();

    /// Ads put on screen and closed by the player this run.
    int ShownCount() const { return _shownCount; }
    int ClosedCount() const { return _closedCount; }

    Event<AdKind> LoadedEvent;
    Event<AdKind> ShownEvent;
    Event<const std::string&> InterstitialFailedEvent;
    Event<> InterstitialClosedEvent;
    Event<const std::string&> RewardedFailedEvent;
    Event<> RewardedCompletedEvent;
    /// After any ad left the screen (closed), before the kind's own callback.
    Event<AdKind> HiddenEvent;

private:
    void Tick(float unscaledDeltaTime);
    void Post(std::function<void()> callback) { _pending.push_back(std::move(callback)); }
    void Request(AdKind kind);

    Engine* _engine;
    AdFill _fill = AdFill::Fill;
    float _loadDelay = 1.0f;
    float _adDuration = 5.0f;
    bool _initialized = false;
    std::string _managerId;
    // Per kind (index kind - 1): loading countdown (< 0: not loading), ready flag.
    std::array<float, 2> _loadingLeft{-1.0f, -1.0f};
    std::array<bool, 2> _ready{false, false};
    Showing _showing;
    int _shownCount = 0;
    int _closedCount = 0;
    std::deque<std::function<void()>> _pending;
};

}  // namespace islands
