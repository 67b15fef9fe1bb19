#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace islands {

class CameraShake;
class FpsCharacter;
class InputFocus;

/// The player's eyes, on a child of the character. Pointer motion turns the character
/// (horizontally) and tilts the camera (vertically), scaled by the InputSettings, while the
/// character's input context has the focus (InputFocus); the
/// CameraShake on the same object adds its offsets on top.
class FirstPersonCamera final : public Component {
public:
    void Describe(Fields& f) override;

    FpsCharacter* Character() const;
    CameraShake* Shake() const;

    /// Degrees below the horizon (negative: above), within the authored limits.
    float Pitch() const { return _pitch; }
    void SetPitch(float degrees);

    // A frame hook; public so the engine can see which passes the type has work for.
    void LateUpdate() override;

private:
    void Awake() override;

    float _minPitch = -85.0f;
    float _maxPitch = 85.0f;
    float _pitch = 0.0f;
    glm::vec3 _restPosition{0.0f};
    mutable FpsCharacter* _character = nullptr;
    mutable CameraShake* _shake = nullptr;
    InputFocus* _focus = nullptr;
};

}  // namespace islands
