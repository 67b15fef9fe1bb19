#pragma once

#include <chrono>
#include <memory>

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

/// A wall clock for runs that go faster than real time and must replay exactly (headless,
/// scripted): it starts at a given point and moves only by the frame times it is given.
class SimulatedClock final : public Clock {
public:
    explicit SimulatedClock(TimePoint start) : _now(start) {}
    TimePoint Now() const override { return _now; }
    void AdvanceSeconds(double seconds) {
        if (seconds > 0.0)
            _now += std::chrono::duration_cast<duration>(std::chrono::duration<double>(seconds));
    }

private:
    using duration = TimePoint::duration;
    TimePoint _now;
};

/// Another clock moved by a fixed offset: time travel for players and testers.
class OffsetClock final : public Clock {
public:
    OffsetClock(std::unique_ptr<Clock> base, std::chrono::system_clock::duration offset)
        : _base(std::move(base)), _offset(offset) {}
    TimePoint Now() const override { return _base->Now() + _offset; }
    Clock& Base() { return *_base; }

private:
    std::unique_ptr<Clock> _base;
    std::chrono::system_clock::duration _offset;
};

}  // namespace islands
