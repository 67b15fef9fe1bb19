/*
 * Runs a list of animators from one frame hook, giving each the scaled or unscaled frame time it
 * asks for. Event code may call Add or Remove while Advance walks the list, so a removal then
 * leaves a null that is swept out after the loop.
 */
#include "platform/anim/AnimatorSystem.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

#include <algorithm>

namespace islands {

AnimatorSystem::AnimatorSystem(Engine& engine) {
    engine.AddFrameHook(
        [this](float scaledDt, float unscaledDt) { Advance(scaledDt, unscaledDt); });
}

void AnimatorSystem::Add(Animator& animator) {
    if (std::find(_animators.begin(), _animators.end(), &animator) == _animators.end())
        _animators.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
    auto it = std::find(_animators.begin(), _animators.end(), &animator);
    if (it == _animators.end()) return;
    // Erasing here would shift later animators down a slot, and the loop in Advance would skip
    // one.
    if (_inPass) {
        *it = nullptr;
        _holes = true;
    } else {
        _animators.erase(it);
    }
}

std::size_t AnimatorSystem::Count() const {
    return static_cast<std::size_t>(
        std::count_if(_animators.begin(), _animators.end(), [](Animator* a) { return a; }));
}

void AnimatorSystem::Advance(float scaledDt, float unscaledDt) {
    _inPass = true;
    // Animators added by an event of this pass wait for the next frame.
    const std::size_t count = _animators.size();
    // Entries are read by index because a push_back during the pass can reallocate the vector.
    for (std::size_t i = 0; i < count; ++i) {
        if (Animator* a = _animators[i]) a->Advance(a->UnscaledTime() ? unscaledDt : scaledDt);
    }
    _inPass = false;
    if (_holes) {
        std::erase(_animators, nullptr);
        _holes = false;
    }
}

}  // namespace islands
