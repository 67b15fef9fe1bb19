#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/Tween.h"
#include "platform/TweenHandle.h"

namespace islands {

/// The value types a tween can animate; glm::vec4 doubles as an RGBA colour.
template <typename T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, glm::vec2> ||
    std::same_as<T, glm::vec3> || std::same_as<T, glm::vec4>;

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

    TweenHandle Start(float duration, Tween::Apply apply);
    Tween* Find(TweenId id);
    const Tween* Find(TweenId id) const;
    void ReleaseDone();

    // A deque, so that a tween keeps its address (and its running callback stays valid) while
    // callbacks start new tweens.
    std::deque<Slot> _slots;
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _active;
    std::vector<std::uint32_t> _releasing;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    bool _updating = false;
};
}  // namespace islands
