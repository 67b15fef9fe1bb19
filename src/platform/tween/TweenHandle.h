#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace islands {

class TweenManager;

/// Identifies one tween. The generation tells a finished tween apart from a later one that
/// reuses its storage, so a stale id simply refers to nothing.
struct TweenId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a tween

    friend bool operator==(const TweenId&, const TweenId&) = default;
};

/// A caller's reference to a tween. It stays safe to use after the tween finished, after its
/// storage was reused and after the manager is gone: it then refers to nothing, IsActive() is
/// false and every call is ignored. The setters return the handle so they chain right after
/// TweenManager::To.
class TweenHandle {
public:
    /// A handle to no tween.
    TweenHandle() = default;

    /// True until the tween finishes, is killed or its owner is gone.
    bool IsActive() const;
    /// Stops the tween where it is; with `complete` it jumps to its end value (the value the
    /// last loop ends on; for an endless tween, the end of the loop it is on), calls OnUpdate
    /// with it and then OnComplete. Safe from inside the tween's own callbacks; ignored on a
    /// finished or killed tween.
    void Kill(bool complete = false);

    TweenId Id() const { return _id; }

    /// Replaces the ease (and a curve set earlier). Default: DefaultEase.
    TweenHandle& SetEase(Ease ease);
    /// The ease named in content; an unknown name is logged and gives DefaultEase.
    TweenHandle& SetEase(std::string_view easeName);
    /// Eases by an authored curve evaluated at the progress (0..1); its value is the eased
    /// progress, and it may leave 0..1 to overshoot. An empty curve is refused.
    TweenHandle& SetCurve(AnimationCurve curve);
    /// Plays `loops` times (1 = once, the default) or forever with -1.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Seconds to wait before the first step; no callback runs while waiting.
    TweenHandle& SetDelay(float seconds);
    /// Called once, after the last step's OnUpdate, when all loops are done (never for an
    /// endless tween unless it is killed with `complete`).
    TweenHandle& OnComplete(std::function<void()> onComplete);
    /// Follows the unscaled frame time, so it keeps running while the game is paused.
    TweenHandle& SetUnscaled(bool unscaled = true);
    /// Binds the tween to an owner's life token: once the token expires the tween stops
    /// without calling anything again.
    TweenHandle& SetOwner(std::weak_ptr<const void> owner);

private:
    friend class TweenManager;
    TweenHandle(TweenManager* manager, std::weak_ptr<const void> managerAlive, TweenId id);
    Tween* Find() const;

    TweenManager* _manager = nullptr;
    std::weak_ptr<const void> _managerAlive;
    TweenId _id;
};

}  // namespace islands
