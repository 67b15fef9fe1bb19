#pragma once

#include <chrono>

namespace islands {

/// Wall-clock time for what follows real time (the factory, ad timers). Injectable so tests
/// and replays control it.
class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    virtual ~Clock() = default;
    virtual TimePoint Now() const = 0;
};

class SystemClock final : public Clock {
public:
    TimePoint Now() const override { return std::chrono::system_clock::now(); }
};

/// A clock that only moves when told to.
class ManualClock final : public Clock {
public:
    explicit ManualClock(TimePoint start = TimePoint{}) : _now(start) {}
    TimePoint Now() const override { return _now; }
    void Set(TimePoint t) { _now = t; }
    void Advance(std::chrono::system_clock::duration d) { _now += d; }

private:
    TimePoint _now;
};

}  // namespace islands
