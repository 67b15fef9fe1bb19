#include "platform/window/ViewFeel.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace islands {

namespace {

// Eyes that moved further in one frame were put there (a respawn), not walked.
constexpr float MaxStep = 3.0f;

// Moves `value` towards `target`, covering most of the way in 1 / `rate` seconds.
float Approach(float value, float target, float rate, float seconds) {
    return target + (value - target) * std::exp(-rate * seconds);
}

}  // namespace

void ViewFeel::Update(glm::vec3 eye, float seconds) {
    if (!_started || glm::distance(eye, _last) > MaxStep) {
        _started = true;
        _last = eye;
        _lastFall = 0.0f;
        return;
    }
    if (seconds <= 0.0f) return;
    const glm::vec3 velocity = (eye - _last) / seconds;
    _last = eye;
    const float ground = glm::length(glm::vec2(velocity.x, velocity.z));
    // Standing on something: hardly moving up or down.
    const bool footed = std::abs(velocity.y) < 0.8f;

    if (footed && _lastFall < -3.0f) {
        _dip = std::min(MaxDip, -_lastFall * 0.012f);
        _dipAge = 0.0f;
    }
    _lastFall = velocity.y;

    const float walking = footed ? std::clamp(ground / 4.0f, 0.0f, 1.4f) : 0.0f;
    _bob = Approach(_bob, walking, 10.0f, seconds);
    _phase = std::fmod(_phase + ground * seconds / StrideMetres * glm::pi<float>(),
                       glm::two_pi<float>());
    _kick = Approach(_kick, footed && ground > RunSpeed ? RunKick : 0.0f, 6.0f, seconds);

    _dipAge = std::min(_dipAge + seconds, DipSeconds);
    const float dip = _dip * std::sin(glm::pi<float>() * _dipAge / DipSeconds);
    // Up at each footfall's end, and a little from side to side over two steps.
    _offset = {std::sin(_phase) * BobHeight * 0.5f * _bob,
               (std::abs(std::cos(_phase)) - 0.5f) * BobHeight * _bob - dip};
}

}  // namespace islands
