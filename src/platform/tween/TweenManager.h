#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"

namespace islands {

/// Runs every tween of the game. The engine core owns one and calls Update once per frame.
///
/// Callbacks run inside Update (or inside a Kill with completing). From a callback it is safe
/// to start tweens (they take their first step on the next Update) and to kill any tween,
/// including the one calling; a tween's storage is reclaimed only at the end of an Update.
/// Not movable: handles point back at it.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Starts a tween of a value from `from` to `to` over `duration` seconds of game time;
    /// `onUpdate` receives the value after each step. Integers are rounded to the nearest.
    /// A negative or non-finite duration is logged and gives an empty handle.
    template <TweenValue T>
    TweenHandle To(T from, T to, float duration,
                   std::type_identity_t<std::function<void(T)>> onUpdate = {});

    /// Advances every tween by its delta (scaled unless it was set unscaled), calls callbacks
    /// and removes the tweens that finished or were killed. Ignored when called from a callback.
    void Update(float scaledDeltaTime, float unscaledDeltaTime);

    bool IsActive(TweenId id) const;
    /// As TweenHandle::Kill.
    void Kill(TweenId id, bool complete = false);
    /// Kills every tween.
    void KillAll(bool complete = false);
    /// Kills every tween bound to `owner` (SetOwner); a tween with an expired owner never
    /// completes, whatever `complete` says.
    void KillAll(const std::weak_ptr<const void>& owner, bool complete = false);

    /// Tweens not yet finished or killed. One whose owner is gone counts until the next Update.
    std::size_t ActiveCount() const;

private:
    friend class TweenHandle;

    struct Slot {
        Tween tween;
        std::uint32_t generation = 1;
    };

    /// A fresh slot's index; its tween is idle.
    std::uint32_t Acquire();
    Tween* Find(TweenId id);
    const Tween* Find(TweenId id) const;
    void ReleaseDone();

    static constexpr std::uint32_t ChunkSize = 256;
    Slot& SlotAt(std::uint32_t index) { return _chunks[index / ChunkSize][index % ChunkSize]; }
    const Slot& SlotAt(std::uint32_t index) const {
        return _chunks[index / ChunkSize][index % ChunkSize];
    }

    // Fixed-size chunks, so that a tween keeps its address (and a callback of it that is
    // running stays valid) while callbacks start new tweens.
    std::vector<std::unique_ptr<Slot[]>> _chunks;
    std::uint32_t _slotCount = 0;
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _active;
    std::vector<std::uint32_t> _releasing;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    bool _updating = false;
    bool _sweepPending =
        false;  // some tween may be done and waiting for its storage to be reclaimed
};
}  // namespace islands
