#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/AnimationCurve.h"
#include "platform/Ease.h"

namespace islands {

/// How a tween with several loops starts each loop after the first.
enum class LoopType {
    Restart,  ///< jump back to the start value
    Yoyo,     ///< every other loop runs from the end value back to the start value
};

/// One tween's timing and callbacks, independent of the value type: it turns elapsed time into
/// eased progress and hands that to the function that writes the value. TweenManager owns the
/// tweens; game code reaches them through a TweenHandle.
class Tween {
public:
    /// Receives the eased progress (0 = start value, 1 = end value) and writes the value.
    using Apply = std::function<void(float)>;

    /// Makes this a fresh running tween, forgetting every earlier setting.
    void Start(float duration, Apply apply);
    /// Drops the callbacks, the curve and the owner; the tween is no longer running.
    void Clear();

    /// Advances by the delta this tween follows (scaled or unscaled) and calls the callbacks.
    void Advance(float scaledDeltaTime, float unscaledDeltaTime);
    /// Stops the tween. With `complete` it first jumps to its end value and calls OnUpdate and
    /// OnComplete. No-op on a tween that is not running.
    void Kill(bool complete);

    /// Not finished or killed, and its owner (if it has one) is still alive.
    bool IsActive() const { return IsRunning() && !OwnerGone(); }
    /// Not finished or killed; a tween whose owner is gone counts as running until it is next
    /// advanced or killed.
    bool IsRunning() const { return _state == State::Running || _state == State::Completing; }
    /// Finished or killed: its storage can be reused once no callback of it is running.
    bool IsDone() const { return _state == State::Done; }
    /// Same owner as `owner` (both compared by identity, even when expired).
    bool IsOwnedBy(const std::weak_ptr<const void>& owner) const;

    void SetEase(Ease ease);
    void SetCurve(AnimationCurve curve);
    /// `loops` is the number of plays (1 = once) or -1 for forever.
    void SetLoops(int loops, LoopType type);
    void SetDelay(float seconds);
    void SetOnComplete(std::function<void()> onComplete);
    void SetUnscaled(bool unscaled);
    void SetOwner(std::weak_ptr<const void> owner);

private:
    enum class State : std::uint8_t {
        Idle,
        Running,
        Completing,  // inside the final OnUpdate; a Kill(false) there cancels OnComplete
        Done,
    };

    bool OwnerGone() const { return _hasOwner && _owner.expired(); }
    float Eased(float progress) const;
    /// Progress at the end of the play that contains `time` (time after the delay).
    float EndProgress(double time) const;
    void ApplyProgress(float progress);
    void Complete(double time);

    Apply _apply;
    std::function<void()> _onComplete;
    std::optional<AnimationCurve> _curve;
    std::weak_ptr<const void> _owner;
    double _elapsed = 0.0;  // since the start, delay included
    float _duration = 0.0f;
    float _delay = 0.0f;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = DefaultEase;
    bool _unscaled = false;
    bool _hasOwner = false;
    State _state = State::Idle;
};

}  // namespace islands
