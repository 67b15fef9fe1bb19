/*
 * Runs coroutines held in reusable slots, each named by an index and a generation. Start adopts a
 * coroutine and resumes it at once; when it suspends, Resume reads the wait left in its promise
 * and prepares the entry. The three Resume passes share Pass, which picks the entries that are
 * due. Running a coroutine can start others and reallocate the slots, so entries are looked up
 * again by index afterwards.
 */
#include "platform/core/RoutineScheduler.h"

#include "platform/base/Log.h"
#include "platform/core/Component.h"

#include <exception>

namespace islands {

// Rethrows to learn the exception's type. Returning normally takes the coroutine to its final
// suspend, where Resume sees it as done and frees it.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("A routine failed and was stopped: {}", e.what());
    } catch (...) {
        Log::Error("A routine failed and was stopped.");
    }
}

RoutineScheduler::~RoutineScheduler() {
    // Coroutine handles do not free their frames by themselves.
    StopAllNow();
}

bool RoutineScheduler::Alive(const Entry& e) const {
    // A routine without an owner counts as alive. The life token is tested because the owner
    // pointer may dangle.
    return e.owner == nullptr || !e.ownerLife.expired();
}

RoutineHandle RoutineScheduler::Adopt(Routine::Handle handle, Component* owner,
                                      RoutineHandle parent) {
    std::uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_entries.size());
        _entries.emplace_back();
    }
    Entry& e = _entries[index];
    // Read before the entry is reset, so handles from the slot's earlier use stop matching. A new
    // slot starts at 0, which makes its first handle generation 1.
    const std::uint32_t generation = e.generation + 1;
    e = Entry{};
    e.handle = handle;
    e.owner = owner;
    if (owner) e.ownerLife = owner->LifeToken();
    e.generation = generation;
    e.suspendedInPass = _pass;
    e.parent = parent;
    return RoutineHandle{index, generation};
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner, double now,
                                      double unscaledNow) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    RoutineHandle handle = Adopt(h, owner, {});
    Resume(handle.index, now, unscaledNow);
    // The routine may already have ended inside Resume; IsRunning then answers false for this
    // handle.
    return handle;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return handle.generation != 0 && handle.index < _entries.size() &&
           _entries[handle.index].handle && _entries[handle.index].generation == handle.generation;
}

void RoutineScheduler::Resume(std::uint32_t index, double now, double unscaledNow) {
    Routine::Handle h = _entries[index].handle;
    h.promise().wait = RoutineWait::None;
    // The entry stays "executing" (handle set, suspendedInPass == -1) so a Stop from inside
    // only flags it; the frame is destroyed once it has suspended.
    _entries[index].suspendedInPass = ~0ull;
    h.resume();
    Entry& e = _entries[index];
    if (e.stopRequested || h.done()) {
        Finish(index);
        return;
    }
    e.suspendedInPass = _pass;
    Routine::promise_type& p = h.promise();
    switch (p.wait) {
        case RoutineWait::Seconds:
            // Started at 10 with a wait of 1.5, the deadline is 11.5, so frames at 11.4 and 11.6
            // resume it at 11.6.
            e.deadline = now + p.seconds;
            break;
        case RoutineWait::UnscaledSeconds:
            e.deadline = unscaledNow + p.seconds;
            break;
        case RoutineWait::Routine:
            if (p.child) {
                // The child gets its own entry and the same owner, and the parent waits on its
                // handle. Even if the child ends at once, the parent resumes only in a later
                // ResumeFrame.
                Routine::Handle child = std::exchange(p.child, {});
                RoutineHandle self{index, e.generation};
                RoutineHandle childHandle = Adopt(child, e.owner, self);
                _entries[index].handle.promise().waitFor = childHandle;
                Resume(childHandle.index, now, unscaledNow);
            }
            break;
        default:
            break;
    }
}

void RoutineScheduler::Finish(std::uint32_t index) {
    Destroy(index);
}

void RoutineScheduler::Destroy(std::uint32_t index) {
    Entry& e = _entries[index];
    if (!e.handle) return;
    // The slot is cleared and freed before the frame is destroyed, because destructors of the
    // coroutine's locals may call back into the scheduler. The generation stays for the next
    // Adopt.
    Routine::Handle h = std::exchange(e.handle, {});
    e.owner = nullptr;
    e.ownerLife.reset();
    e.stopRequested = false;
    _free.push_back(index);
    h.destroy();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    Entry& e = _entries[handle.index];
    if (e.suspendedInPass == ~0ull) {
        e.stopRequested = true;
    } else {
        Destroy(handle.index);
    }
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (std::uint32_t i = 0; i < _entries.size(); ++i) {
        const Entry& e = _entries[i];
        if (e.handle && e.owner == owner) Stop(RoutineHandle{i, e.generation});
    }
}

void RoutineScheduler::StopAllNow() {
    for (std::uint32_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].handle) Destroy(i);
    }
}

template <typename Pred>
void RoutineScheduler::Pass(Pred due, double now, double unscaledNow) {
    ++_pass;
    // Entries appended during the pass lie beyond this count, and those placed in a reused slot
    // carry the current pass number, so both wait for a later pass.
    const std::size_t count = _entries.size();
    for (std::uint32_t i = 0; i < count; ++i) {
        Entry& e = _entries[i];
        if (!e.handle || e.suspendedInPass >= _pass) continue;
        // Checked before the wait, so an Until predicate is not called once its owner is gone.
        if (!Alive(e)) {
            Destroy(i);
            continue;
        }
        if (due(e)) Resume(i, now, unscaledNow);
    }
}

void RoutineScheduler::ResumeFixedStep(double now, double unscaledNow) {
    Pass([](const Entry& e) { return e.handle.promise().wait == RoutineWait::FixedStep; }, now,
         unscaledNow);
}

void RoutineScheduler::ResumeFrame(double now, double unscaledNow) {
    Pass(
        [&](const Entry& e) {
            Routine::promise_type& p = e.handle.promise();
            switch (p.wait) {
                case RoutineWait::NextFrame:
                    return true;
                case RoutineWait::Seconds:
                    return now >= e.deadline;
                case RoutineWait::UnscaledSeconds:
                    return unscaledNow >= e.deadline;
                case RoutineWait::Until:
                    return !p.until || p.until();
                case RoutineWait::Routine:
                    // True whether the awaited routine returned, failed or was stopped, and also
                    // when its slot now holds another one.
                    return !IsRunning(p.waitFor);
                default:
                    return false;
            }
        },
        now, unscaledNow);
}

void RoutineScheduler::ResumeEndOfFrame(double now, double unscaledNow) {
    Pass([](const Entry& e) { return e.handle.promise().wait == RoutineWait::EndOfFrame; }, now,
         unscaledNow);
}

std::size_t RoutineScheduler::RunningCount() const {
    std::size_t n = 0;
    for (const Entry& e : _entries) n += e.handle ? 1 : 0;
    return n;
}

}  // namespace islands
