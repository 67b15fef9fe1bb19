/*
 * Stores tweens in reusable slots and steps them once per frame. To takes a slot through Acquire,
 * which also lists it in _active; Update walks that list, and ReleaseDone hands finished slots
 * back to _free. A killed tween stays listed until the next sweep, which only Update starts. Ids
 * pair a slot index with a generation, so Find can reject an id whose slot has been released.
 */
#include "platform/tween/TweenManager.h"

#include <cmath>
#include <utility>

#include "platform/base/Log.h"

namespace islands {

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() {
    // Handles held by the callbacks being destroyed below must already see the manager gone.
    _alive.reset();
}

template <TweenValue T>
TweenHandle TweenManager::To(T from, T to, float duration,
                             std::type_identity_t<std::function<void(T)>> onUpdate) {
    // The negated comparison also rejects NaN; zero is accepted. The test precedes Acquire, so a
    // refused call takes no slot.
    if (!(duration >= 0.0f) || !std::isfinite(duration)) {
        Log::Error("TweenManager: duration {} is not a finite number of seconds >= 0", duration);
        return {};
    }
    const std::uint32_t index = Acquire();
    Slot& slot = SlotAt(index);
    slot.tween.Start(from, to, duration, std::move(onUpdate));
    return TweenHandle(this, _alive, {index, slot.generation});
}

template TweenHandle TweenManager::To<float>(float, float, float, std::function<void(float)>);
template TweenHandle TweenManager::To<int>(int, int, float, std::function<void(int)>);
template TweenHandle TweenManager::To<glm::vec2>(glm::vec2, glm::vec2, float,
                                                 std::function<void(glm::vec2)>);
template TweenHandle TweenManager::To<glm::vec3>(glm::vec3, glm::vec3, float,
                                                 std::function<void(glm::vec3)>);
template TweenHandle TweenManager::To<glm::vec4>(glm::vec4, glm::vec4, float,
                                                 std::function<void(glm::vec4)>);

std::uint32_t TweenManager::Acquire() {
    std::uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        // A new chunk is needed when the count is a multiple of 256: slot 256 becomes entry 0 of
        // chunk 1.
        if (_slotCount % ChunkSize == 0) _chunks.push_back(std::make_unique<Slot[]>(ChunkSize));
        index = _slotCount++;
    }
    _active.push_back(index);
    return index;
}

Tween* TweenManager::Find(TweenId id) {
    return const_cast<Tween*>(std::as_const(*this).Find(id));
}

const Tween* TweenManager::Find(TweenId id) const {
    if (id.index >= _slotCount) return nullptr;
    const Slot& slot = SlotAt(id.index);
    // A tween that ended but is not yet swept counts as not found. A default id has generation 0
    // and matches no slot, since generations start at 1 and skip 0.
    if (slot.generation != id.generation || !slot.tween.IsRunning()) return nullptr;
    return &slot.tween;
}

void TweenManager::Update(float scaledDeltaTime, float unscaledDeltaTime) {
    if (_updating) {
        Log::Error("TweenManager: Update called from a tween callback; ignored");
        return;
    }
    _updating = true;
    // Tweens started by callbacks are appended behind this count and wait for the next frame.
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The index is read from _active on each pass, since a callback that starts a tween may
        // reallocate the list.
        Tween& tween = SlotAt(_active[i]).tween;
        tween.Advance(scaledDeltaTime, unscaledDeltaTime);
        if (tween.IsDone()) _sweepPending = true;
    }
    if (_sweepPending) ReleaseDone();
    _updating = false;
}

void TweenManager::ReleaseDone() {
    // Cleared first, so a kill made by a destructor further down still requests a sweep on the
    // next Update.
    _sweepPending = false;
    std::size_t kept = 0;
    // Compacts in place and keeps the order: {4, 7, 9} with 7 done becomes {4, 9}, and 7 goes to
    // _releasing.
    for (std::uint32_t index : _active) {
        if (SlotAt(index).tween.IsDone()) {
            _releasing.push_back(index);
        } else {
            _active[kept++] = index;
        }
    }
    _active.resize(kept);
    // Destroying a tween's callbacks can run a captured object's destructor, which may use the
    // manager; the active list is already consistent by then.
    for (std::size_t i = 0; i < _releasing.size(); ++i) {
        const std::uint32_t index = _releasing[i];
        Slot& slot = SlotAt(index);
        slot.tween.Clear();
        // Outdates the ids given out for this use: once id {3, 1} is released, slot 3 carries
        // generation 2. The slot joins _free only after Clear, so a tween started by a destructor
        // cannot take it half cleared.
        if (++slot.generation == 0) slot.generation = 1;
        _free.push_back(index);
    }
    _releasing.clear();
}

bool TweenManager::IsActive(TweenId id) const {
    const Tween* tween = Find(id);
    return tween != nullptr && tween->IsActive();
}

void TweenManager::Kill(TweenId id, bool complete) {
    if (Tween* tween = Find(id)) {
        tween->Kill(complete);
        _sweepPending = true;
    }
}

void TweenManager::KillAll(bool complete) {
    // By index: completion callbacks may start tweens, which must survive this call.
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) SlotAt(_active[i]).tween.Kill(complete);
    _sweepPending = true;
}

void TweenManager::KillAll(const std::weak_ptr<const void>& owner, bool complete) {
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = SlotAt(_active[i]).tween;
        if (tween.IsOwnedBy(owner)) {
            tween.Kill(complete);
            _sweepPending = true;
        }
    }
}

std::size_t TweenManager::ActiveCount() const {
    std::size_t running = 0;
    // Ended tweens stay in _active until swept, so the size of the list can be too high.
    for (std::uint32_t index : _active) running += SlotAt(index).tween.IsRunning() ? 1 : 0;
    return running;
}

}  // namespace islands
