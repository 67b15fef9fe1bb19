#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <variant>

#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"

namespace islands {

/// The value types a tween can animate; glm::vec4 doubles as an RGBA colour.
template <typename T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, glm::vec2> ||
    std::same_as<T, glm::vec3> || std::same_as<T, glm::vec4>;

/// How a tween with several loops starts each loop after the first.
enum class LoopType : std::uint8_t {
    Restart,  ///< jump back to the start value
    Yoyo,     ///< every other loop runs from the end value back to the start value
};

/// One tween: its value range, timing and callbacks. It turns elapsed time into eased progress
/// and reports the value at that progress. TweenManager owns the tweens; game code reaches them
/// through a TweenHandle.
class Tween {
public:
    /// Makes this a fresh running tween, forgetting every earlier setting. Integers are
    /// rounded to the nearest; values are not clamped, so overshooting eases overshoot them.
    template <TweenValue T>
    void Start(const T& from, const T& to, float duration, std::function<void(T)> onUpdate) {
        Reset(duration);
        if constexpr (std::same_as<T, int>) {
            _fromInt = from;
            _toInt = to;
        } else {
            _from = Widen(from);
            _to = Widen(to);
        }
        if (onUpdate) _onUpdate = std::move(onUpdate);
    }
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
    using OnUpdate = std::variant<std::monostate, std::function<void(float)>,
                                  std::function<void(int)>, std::function<void(glm::vec2)>,
                                  std::function<void(glm::vec3)>, std::function<void(glm::vec4)>>;

    static glm::vec4 Widen(float v) { return {v, 0.0f, 0.0f, 0.0f}; }
    static glm::vec4 Widen(const glm::vec2& v) { return {v, 0.0f, 0.0f}; }
    static glm::vec4 Widen(const glm::vec3& v) { return {v, 0.0f}; }
    static glm::vec4 Widen(const glm::vec4& v) { return v; }

    void Reset(float duration);
    bool OwnerGone() const { return _hasOwner && _owner.expired(); }
    float Eased(float progress) const;
    /// Progress at the end of the play that contains `time` (time after the delay).
    float EndProgress(double time) const;
    void ApplyProgress(float progress);
    void Complete(double time);

    // What a step reads comes first, to keep a step within few cache lines.
    double _elapsed = 0.0;  // since the start, delay included
    float _duration = 0.0f;
    float _delay = 0.0f;
    int _loops = 1;
    State _state = State::Idle;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = DefaultEase;
    bool _unscaled = false;
    bool _hasOwner = false;
    std::unique_ptr<const AnimationCurve> _curve;
    OnUpdate _onUpdate;
    glm::vec4 _from{0.0f};
    glm::vec4 _to{0.0f};
    int _fromInt = 0;
    int _toInt = 0;
    std::weak_ptr<const void> _owner;
    std::function<void()> _onComplete;
};

}  // namespace islands
