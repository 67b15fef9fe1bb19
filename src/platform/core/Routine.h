#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace islands {

/// Names one running routine; stays safe to use after the routine ended.
struct RoutineHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a routine
    explicit operator bool() const { return generation != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

enum class RoutineWait {
    None,
    Seconds,
    UnscaledSeconds,
    NextFrame,
    EndOfFrame,
    FixedStep,
    Until,
    Routine
};

/// A timed sequence written as a C++ coroutine, run by the engine on its owner's behalf:
///
///     Routine KillAfter(float delay) {
///         co_await Wait::Seconds(delay);   // game time: stands still while the time scale is 0
///         Kill();
///     }
///     StartRoutine(KillAfter(1.0f));
///
/// It runs at once up to its first wait, then resumes at the point of the frame its wait names
/// (see Engine.h). It ends when it returns, when its owner stops it, when the owner's object is
/// deactivated and when the owner is destroyed.
class Routine {
public:
    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        double seconds = 0.0;
        std::function<bool()> until;
        RoutineHandle waitFor;
        std::coroutine_handle<promise_type> child;  // a routine awaited directly

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    /// Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a routine inside another runs it as a child and resumes when it has ended.
    bool await_ready() const noexcept { return !_handle; }
    void await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
        parent.promise().wait = RoutineWait::Routine;
        parent.promise().child = Release();
    }
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : _handle(h) {}
    Handle _handle;
};

namespace Wait {

struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

/// Game seconds (scaled by the time scale).
struct Seconds : WaitBase {
    explicit Seconds(double s) : seconds(s) {}
    double seconds;
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = RoutineWait::Seconds;
        h.promise().seconds = seconds;
    }
};

/// Real seconds, whatever the time scale.
struct UnscaledSeconds : WaitBase {
    explicit UnscaledSeconds(double s) : seconds(s) {}
    double seconds;
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = RoutineWait::UnscaledSeconds;
        h.promise().seconds = seconds;
    }
};

struct NextFrame : WaitBase {
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = RoutineWait::NextFrame;
    }
};

struct EndOfFrame : WaitBase {
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = RoutineWait::EndOfFrame;
    }
};

struct FixedStep : WaitBase {
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = RoutineWait::FixedStep;
    }
};

/// Checked once a frame, at the routines' point of the frame.
struct Until : WaitBase {
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) noexcept {
        h.promise().wait = RoutineWait::Until;
        h.promise().until = std::move(predicate);
    }
};

/// Until another routine has ended (at once if it already has).
struct For : WaitBase {
    explicit For(RoutineHandle r) : routine(r) {}
    RoutineHandle routine;
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = RoutineWait::Routine;
        h.promise().waitFor = routine;
    }
};

}  // namespace Wait
}  // namespace islands
