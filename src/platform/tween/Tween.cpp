/*
 * Turns elapsed time into progress within the current play, eases it and passes the blended value
 * to the update callback. Advance drives this, and hands over to Complete once the last play is
 * over; Kill can end the tween earlier. Callbacks may call back into the tween, so _state is set
 * before they run and Complete checks it again after the final update. Settings must be made after
 * the tween is started, because Reset discards them.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"

namespace islands {

void Tween::Reset(float duration) {
    *this = Tween();
    _duration = duration;
    _state = State::Running;
}

// The state becomes Idle, so neither IsRunning nor IsDone holds afterwards.
void Tween::Clear() {
    *this = Tween();
}

// owner_before compares control blocks, which still works after the owner has expired, when lock()
// would give only null. The _hasOwner test keeps a tween without an owner from matching an empty
// pointer.
bool Tween::IsOwnedBy(const std::weak_ptr<const void>& owner) const {
    return _hasOwner && !_owner.owner_before(owner) && !owner.owner_before(_owner);
}

// Eased prefers a curve over the named ease, so the curve has to go for this setting to take
// effect.
void Tween::SetEase(Ease ease) {
    _ease = ease;
    _curve.reset();
}

void Tween::SetCurve(AnimationCurve curve) {
    // An empty curve evaluates to 0 everywhere and would hold the tween at its start value.
    if (curve.Empty()) {
        Log::Error("Tween: an empty curve cannot ease a tween; keeping {}", EaseName(_ease));
        return;
    }
    _curve = std::make_unique<const AnimationCurve>(std::move(curve));
}

void Tween::SetLoops(int loops, LoopType type) {
    if (loops == 0 || loops < -1) {
        Log::Error("Tween: loop count {} is neither a positive count nor -1 (forever)", loops);
        return;
    }
    _loops = loops;
    _loopType = type;
}

void Tween::SetDelay(float seconds) {
    // The negated comparison catches NaN as well as negative delays.
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
        Log::Error("Tween: delay {} is not a finite number of seconds >= 0", seconds);
        return;
    }
    _delay = seconds;
}

void Tween::SetOnComplete(std::function<void()> onComplete) {
    _onComplete = std::move(onComplete);
}

void Tween::SetUnscaled(bool unscaled) {
    _unscaled = unscaled;
}

void Tween::SetOwner(std::weak_ptr<const void> owner) {
    _owner = std::move(owner);
    _hasOwner = true;
}

float Tween::Eased(float progress) const {
    return _curve ? _curve->Evaluate(progress) : ApplyEase(_ease, progress);
}

float Tween::EndProgress(double time) const {
    if (_loopType == LoopType::Restart) return 1.0f;
    // Yoyo plays alternate direction: two plays finish back at the start value, three at the end
    // value.
    if (_loops > 0) return _loops % 2 == 0 ? 0.0f : 1.0f;
    if (_duration <= 0.0f) return 1.0f;
    // An endless yoyo stops at the end of the leg it is on.
    const auto leg = static_cast<long long>(std::floor(time / _duration));
    // With duration 2 and time 5 the leg is 2, an even one that runs forward, so it ends at 1.
    return leg % 2 == 0 ? 1.0f : 0.0f;
}

void Tween::ApplyProgress(float progress) {
    if (_onUpdate.index() == 0) return;
    const float eased = Eased(progress);
    const glm::vec4 value = _from + (_to - _from) * eased;
    if (auto* f = std::get_if<std::function<void(float)>>(&_onUpdate)) {
        (*f)(value.x);
    } else if (auto* i = std::get_if<std::function<void(int)>>(&_onUpdate)) {
        // Computed in double because float cannot hold every int above 2^24, and converting before
        // subtracting avoids int overflow.
        const double exact = _fromInt + (static_cast<double>(_toInt) - _fromInt) * eased;
        (*i)(static_cast<int>(std::lround(exact)));
    } else if (auto* v2 = std::get_if<std::function<void(glm::vec2)>>(&_onUpdate)) {
        (*v2)(glm::vec2(value));
    } else if (auto* v3 = std::get_if<std::function<void(glm::vec3)>>(&_onUpdate)) {
        (*v3)(glm::vec3(value));
    } else if (auto* v4 = std::get_if<std::function<void(glm::vec4)>>(&_onUpdate)) {
        (*v4)(value);
    }
}

void Tween::Complete(double time) {
    _state = State::Completing;
    ApplyProgress(EndProgress(time));
    // The final update may have killed the tween or released its owner; either one cancels
    // OnComplete.
    if (_state != State::Completing || OwnerGone()) {
        _state = State::Done;
        return;
    }
    // Set before the callback, so a Kill made inside OnComplete does nothing.
    _state = State::Done;
    if (_onComplete) _onComplete();
}

void Tween::Kill(bool complete) {
    if (_state == State::Running && complete && !OwnerGone()) {
        // During the delay the difference is negative, and clamping it to 0 selects the first
        // play.
        Complete(std::max(0.0, _elapsed - _delay));
    } else if (_state == State::Running || (_state == State::Completing && !complete)) {
        _state = State::Done;
    }
}

void Tween::Advance(float scaledDeltaTime, float unscaledDeltaTime) {
    if (_state != State::Running) return;
    if (OwnerGone()) {
        _state = State::Done;
        return;
    }
    const float delta = _unscaled ? unscaledDeltaTime : scaledDeltaTime;
    // A paused game (time scale 0) freezes the tween without calling it; negative or NaN
    // deltas are treated the same way.
    if (!(delta > 0.0f)) return;
    _elapsed += delta;
    if (_elapsed < _delay) return;

    double time = _elapsed - _delay;
    // Checked before the duration test, so a finite tween of zero duration completes on its first
    // step after the delay.
    if (_loops > 0 && time >= static_cast<double>(_duration) * _loops) {
        Complete(time);
        return;
    }
    // Only endless tweens get here; they report the end value at each step and keep running.
    if (_duration <= 0.0f) {
        ApplyProgress(EndProgress(time));
        return;
    }
    if (_loops < 0) {
        // Endless tweens wrap their clock every two plays so it never loses precision and
        // the yoyo direction is kept.
        const double period = 2.0 * _duration;
        if (time >= period) {
            // The delay is added back to the wrapped time so that it is not waited for again. With
            // duration 1, time 2.25 becomes 0.25.
            time = std::fmod(time, period);
            _elapsed = _delay + time;
        }
    }
    const double loops = time / _duration;
    const double loop = std::floor(loops);
    float progress = static_cast<float>(loops - loop);
    // Odd plays run backwards: with duration 2, time 2.5 is 0.25 into play 1, so progress becomes
    // 0.75.
    if (_loopType == LoopType::Yoyo && static_cast<long long>(loop) % 2 == 1) {
        progress = 1.0f - progress;
    }
    ApplyProgress(progress);
}

}  // namespace islands
