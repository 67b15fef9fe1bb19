#pragma once

#include "factory/ResourceConversionData.h"
#include "platform/core/Clock.h"

namespace islands {

/// One running queue of the factory: how many units wait, and when the unit now in progress
/// started on the wall clock. Finished units are worked out from the clock, so the queue goes
/// on while the game is closed.
class ResourceConversion {
public:
    using TimePoint = Clock::TimePoint;

    ResourceConversion(ResourceConversionData data, TimePoint startTime, int leftToConvert);

    const ResourceConversionData& Data() const { return _data; }
    /// Never below 0.
    int LeftToConvert() const { return _leftToConvert; }
    void SetLeftToConvert(int left);
    TimePoint StartTime() const { return _startTime; }
    void SetStartTime(TimePoint time) { _startTime = time; }

    bool IsAny() const { return _leftToConvert > 0; }
    /// Units finished by now and not yet paid out, 0 to LeftToConvert(); 0 while the clock
    /// stands before the start time.
    int Converted() const { return ConvertedAt(Now()); }
    int ConvertedAt(TimePoint now) const;
    /// How far the unit in progress is, 0 to 1; 0 once the queue is finished.
    float Progress() const { return ProgressAt(Now()); }
    float ProgressAt(TimePoint now) const;
    /// Wall-clock seconds until the whole queue is converted; 0 with nothing queued.
    float SecondsLeft() const { return SecondsLeftAt(Now()); }
    float SecondsLeftAt(TimePoint now) const;

    /// Queues units behind the one in progress; an idle queue starts its clock now. Stored.
    void AddToConvert(int amount);
    /// Takes paid-out units off the queue; the next unit starts now. Stored.
    void OnConverted(int amount);
    void ResetStartTime() { _startTime = Now(); }

    static TimePoint Now();

private:
    /// Wall-clock seconds since the start time, negative when the clock was set back.
    float ElapsedSeconds(TimePoint now) const;

    ResourceConversionData _data;
    TimePoint _startTime;
    int _leftToConvert = 0;
};

}  // namespace islands
