#pragma once

#include <cstddef>
#include <vector>

namespace islands {

class Animator;
class Engine;

/// Advances every enabled animator once a frame (an engine service), after the tweens and
/// before LateUpdate, so parameters set in Update are seen in the same frame. An animator
/// enabled while they advance starts with the next frame.
class AnimatorSystem {
public:
    explicit AnimatorSystem(Engine& engine);
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    std::size_t Count() const;

private:
    void Advance(float scaledDt, float unscaledDt);

    std::vector<Animator*> _animators;  // null where one left while advancing
    bool _inPass = false;
    bool _holes = false;
};

}  // namespace islands
