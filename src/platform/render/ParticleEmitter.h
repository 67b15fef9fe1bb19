#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace islands {

class LineRenderer;

/// Where little glowing sprites come from (sparks, dust, a trail, a beam's flow), kept as
/// state for the window, which simulates and draws them. They are looks only: no game code
/// reads them, and they draw no random numbers from the game.
///
/// An emitter that is shown puts out `_rate` particles a second, and `_ratePerMetre` for
/// every metre its object moves (a trail); `_burst` of them at once each time it is shown
/// (a break, a puff). Each lives `_lifetime` seconds, leaving at `_speed` in a random
/// direction (more upwards with `_upward` towards 1), falling by `_gravity`, and fading from
/// `_color` at `_size` to `_endColor` at `_endSize`. With a `_line`, particles start at the
/// line's far end and stream along it to its first point (a beam sucking in), and bursts go
/// off there.
class ParticleEmitter final : public Component {
public:
    void Describe(Fields& f) override;

    float Rate() const { return _rate; }
    float RatePerMetre() const { return _ratePerMetre; }
    int Burst() const { return _burst; }
    float Lifetime() const { return _lifetime; }
    float Speed() const { return _speed; }
    float Upward() const { return _upward; }
    float Gravity() const { return _gravity; }
    float Size() const { return _size; }
    float EndSize() const { return _endSize; }
    const glm::vec4& Color() const { return _color; }
    const glm::vec4& EndColor() const { return _endColor; }
    const LineRenderer* Line() const { return _line; }

    void SetRate(float perSecond) { _rate = perSecond; }
    void SetRatePerMetre(float perMetre) { _ratePerMetre = perMetre; }
    void SetBurst(int count) { _burst = count; }
    void SetLifetime(float seconds) { _lifetime = seconds; }
    void SetSpeed(float metresPerSecond) { _speed = metresPerSecond; }
    void SetLine(LineRenderer* line) { _line = line; }

private:
    float _rate = 0.0f;
    float _ratePerMetre = 0.0f;
    int _burst = 0;
    float _lifetime = 0.5f;
    float _speed = 1.0f;
    float _upward = 0.0f;
    float _gravity = 0.0f;
    float _size = 0.1f;
    float _endSize = 0.0f;
    glm::vec4 _color{1.0f};
    glm::vec4 _endColor{1.0f, 1.0f, 1.0f, 0.0f};
    LineRenderer* _line = nullptr;
};

}  // namespace islands
