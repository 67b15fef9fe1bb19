#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace islands {

/// A standing character's life while nobody moves it: it breathes (a slow rise and fall of
/// its height) and sways a little from side to side. It moves only its own object, a view
/// under the character, so the character's collider and what stands on it stay put. The
/// motion follows game time, so a pause holds it and a replay moves alike; each character
/// starts at its own point of the cycle, from where it stands.
class IdleMotion final : public Component {
public:
    void Describe(Fields& f) override;
    void Start() override;
    void Update() override;

private:
    float _period = 3.5f;       // seconds of one breath
    float _swayDegrees = 2.5f;  // furthest lean either side
    float _breath = 0.025f;     // how much taller at the top of a breath

    glm::quat _restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _restScale{1.0f};
    float _phase = 0.0f;
    bool _started = false;
};

}  // namespace islands
