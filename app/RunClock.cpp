/*
 * Builds the engine's wall clock in layers: a system or simulated clock first, then an offset
 * around it if one is asked for, handed to the engine at the end.
 */
#include "RunClock.h"

#include "HeadlessRunner.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/LocalTime.h"

#include <chrono>
#include <memory>
#include <optional>

namespace islands {

bool RunClock::Install(Engine& engine, const RunOptions& options, const std::string& clockStart,
                       std::string& error) {
    // Checked even when the real clock is used, so a malformed start fails the run either way. The
    // current time is cut to whole seconds.
    const std::optional<Clock::TimePoint> start =
        clockStart.empty() ? std::optional(std::chrono::floor<std::chrono::seconds>(
                                 std::chrono::system_clock::now()))
                           : LocalTime::Parse(clockStart);
    if (!start) {
        error = "the clock start '" + clockStart +
                "' is not a local date and time like 2026-12-23T09:31:15";
        return false;
    }
    std::unique_ptr<Clock> clock;
    if (options.realClock) {
        clock = std::make_unique<SystemClock>();
    } else {
        auto owned = std::make_unique<SimulatedClock>(*start);
        // Taken before ownership moves on, for the frame hook below; the hook is valid only while
        // the engine keeps this clock.
        SimulatedClock* simulated = owned.get();
        clock = std::move(owned);
        _simulated = true;
        // Advanced after each frame's game work, by the real length of the frame: the
        // factory keeps time while the game is paused.
        engine.AddFrameHook(
            [simulated](float, float unscaled) { simulated->AdvanceSeconds(unscaled); });
    }
    // The wrapper leaves the inner clock advancing as before: 3600.0 reads one hour ahead of it
    // throughout.
    if (options.clockOffset != 0.0) {
        clock = std::make_unique<OffsetClock>(
            std::move(clock), std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                  std::chrono::duration<double>(options.clockOffset)));
    }
    engine.SetClock(std::move(clock));
    return true;
}

}  // namespace islands
