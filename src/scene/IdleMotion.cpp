#include "scene/IdleMotion.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace islands {

void IdleMotion::Describe(Fields& f) {
    f.Field("_period", _period, Fields::Range::Positive(600.0f));
    f.Field("_swayDegrees", _swayDegrees, Fields::Range::NonNegative());
    f.Field("_breath", _breath, Fields::Range::NonNegative());
}

void IdleMotion::Start() {
    const Transform& t = GetTransform();
    _restRotation = t.LocalRotation();
    _restScale = t.LocalScale();
    // Neighbours do not breathe in step: where one stands sets its point of the cycle.
    const glm::vec3 at = t.Position();
    _phase = glm::two_pi<float>() * glm::fract(at.x * 0.137f + at.z * 0.291f);
    _started = true;
}

void IdleMotion::Update() {
    if (!_started) return;
    // Over two breaths, so the sway's half-speed wave wraps round whole too.
    const double twoBreaths = 2.0 * static_cast<double>(_period);
    const float cycle =
        glm::two_pi<float>() *
            static_cast<float>(std::fmod(GetEngine().GetTime().GameTime(), twoBreaths) / _period) +
        _phase;
    // The sway takes two breaths to go over and back, so the two never look like one nod.
    const float lean = glm::radians(_swayDegrees) * std::sin(cycle * 0.5f);
    const float rise = 0.5f * _breath * (1.0f - std::cos(cycle));
    Transform& t = GetTransform();
    t.SetLocalRotation(_restRotation * glm::angleAxis(lean, glm::vec3(0.0f, 0.0f, 1.0f)));
    t.SetLocalScale(_restScale * glm::vec3(1.0f, 1.0f + rise, 1.0f));
}

ISLANDS_REGISTER_COMPONENT(IdleMotion)

}  // namespace islands
