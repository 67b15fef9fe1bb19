/*
 * Forwards calls on a handle to a tween that the manager stores. The setters, Kill and IsActive
 * look the tween up afresh through Find, so no tween pointer is kept between calls. When the
 * lookup gives null, a setter does nothing and still returns the handle, so a chain can go on.
 */
#include "platform/tween/TweenHandle.h"

#include "platform/tween/TweenManager.h"

namespace islands {

TweenHandle::TweenHandle(TweenManager* manager, std::weak_ptr<const void> managerAlive, TweenId id)
    : _manager(manager), _managerAlive(std::move(managerAlive)), _id(id) {}

Tween* TweenHandle::Find() const {
    // The life token is tested before the pointer is followed, because _manager keeps its old
    // value after the manager is destroyed.
    if (_manager == nullptr || _managerAlive.expired()) return nullptr;
    return _manager->Find(_id);
}

bool TweenHandle::IsActive() const {
    const Tween* tween = Find();
    return tween != nullptr && tween->IsActive();
}

void TweenHandle::Kill(bool complete) {
    // Goes through the manager rather than the tween, because the manager also marks a sweep as
    // pending.
    if (Find() != nullptr) _manager->Kill(_id, complete);
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (Tween* tween = Find()) tween->SetEase(ease);
    return *this;
}

TweenHandle& TweenHandle::SetEase(std::string_view easeName) {
    if (Tween* tween = Find()) tween->SetEase(EaseFromName(easeName));
    return *this;
}

TweenHandle& TweenHandle::SetCurve(AnimationCurve curve) {
    if (Tween* tween = Find()) tween->SetCurve(std::move(curve));
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (Tween* tween = Find()) tween->SetLoops(loops, type);
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (Tween* tween = Find()) tween->SetDelay(seconds);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> onComplete) {
    if (Tween* tween = Find()) tween->SetOnComplete(std::move(onComplete));
    return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    if (Tween* tween = Find()) tween->SetUnscaled(unscaled);
    return *this;
}

TweenHandle& TweenHandle::SetOwner(std::weak_ptr<const void> owner) {
    if (Tween* tween = Find()) tween->SetOwner(std::move(owner));
    return *this;
}

}  // namespace islands
