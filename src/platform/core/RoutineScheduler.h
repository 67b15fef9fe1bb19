#pragma once

#include "platform/core/Routine.h"

#include <memory>
#include <vector>

namespace islands {

class Component;

/// Runs the routines of every component. The engine calls the Resume* passes at their points
/// of the frame; a routine that suspends during a pass is not resumed again in that same pass.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs the routine at once up to its first wait. `now`/`unscaledNow` are the clocks that
    /// second-waits count from.
    RoutineHandle Start(Routine routine, Component* owner, double now, double unscaledNow);
    bool IsRunning(RoutineHandle handle) const;
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    void StopAllNow();

    void ResumeFixedStep(double now, double unscaledNow);
    /// Seconds, unscaled seconds, next frame, conditions and awaited routines.
    void ResumeFrame(double now, double unscaledNow);
    void ResumeEndOfFrame(double now, double unscaledNow);

    std::size_t RunningCount() const;

private:
    struct Entry {
        Routine::Handle handle;
        Component* owner = nullptr;
        std::weak_ptr<const void> ownerLife;
        std::uint32_t generation = 0;
        double deadline = 0.0;
        std::uint64_t suspendedInPass = 0;
        RoutineHandle parent;  // resumed when this one ends
        bool stopRequested = false;
    };

    void Resume(std::uint32_t index, double now, double unscaledNow);
    void Finish(std::uint32_t index);
    void Destroy(std::uint32_t index);
    RoutineHandle Adopt(Routine::Handle handle, Component* owner, RoutineHandle parent);
    bool Alive(const Entry& e) const;
    template <typename Pred>
    void Pass(Pred due, double now, double unscaledNow);

    std::vector<Entry> _entries;
    std::vector<std::uint32_t> _free;
    std::uint64_t _pass = 1;
};

}  // namespace islands
