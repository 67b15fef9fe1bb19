#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace islands {

/// Shakes the first-person camera on the same object. Each shake's strength falls linearly to
/// 0 over its duration (game time); overlapping shakes take the strongest. The offsets are
/// drawn from the engine's random service, so a seeded run shakes the same way every time.
class CameraShake final : public Component {
public:
    void Describe(Fields& f) override;

    /// Starts a shake. With `requireGrounded`, a character in the air does not shake. A
    /// strength or duration that is not positive does nothing.
    void Shake(float strength, float duration, bool requireGrounded);

    /// The strength right now (0 when still).
    float CurrentStrength() const { return _strength; }
    /// This frame's offsets for the camera: local position (metres) and angles (degrees).
    const glm::vec3& PositionOffset() const { return _positionOffset; }
    const glm::vec3& AngleOffset() const { return _angleOffset; }

    // A frame hook; public so the engine can see which passes the type has work for.
    void Update() override;

private:
    struct Active {
        float strength;
        float duration;
        float elapsed;
    };

    float _metresPerStrength = 0.02f;
    float _degreesPerStrength = 0.4f;
    std::vector<Active> _shakes;
    float _strength = 0.0f;
    glm::vec3 _positionOffset{0.0f};
    glm::vec3 _angleOffset{0.0f};
};

}  // namespace islands
