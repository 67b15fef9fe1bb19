/*
 * Keeps the view's pitch and writes the camera's local pose once per frame, after reading the
 * pointer. Horizontal motion is applied to the character's own transform and vertical motion only
 * to the stored pitch, so the body never tilts. The pose is rebuilt each time from the rest
 * position and the pitch, with any shake added last, so shake never builds up in the stored
 * values.
 */
#include "platform/fps/FirstPersonCamera.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/fps/CameraShake.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/InputFocus.h"
#include "platform/fps/InputSettings.h"

#include <algorithm>

namespace islands {

void FirstPersonCamera::Describe(Fields& f) {
    f.Field("_minPitch", _minPitch);
    f.Field("_maxPitch", _maxPitch);
}

void FirstPersonCamera::Awake() {
    _restPosition = GetTransform().LocalPosition();
    float authored = GetTransform().LocalEulerAngles().x;
    // Euler angles may be reported from 0 to 360, so a camera authored 10 degrees upward can read
    // 350. Subtracting 360 gives -10; without it the clamp would turn the view to _maxPitch.
    if (authored > 180.0f) authored -= 360.0f;
    _pitch = std::clamp(authored, _minPitch, _maxPitch);
    _focus = &GetEngine().Service<InputFocus>();
}

FpsCharacter* FirstPersonCamera::Character() const {
    // Only a successful lookup is cached; a missing character is searched for again on the next
    // call.
    if (!_character) _character = GetObject().GetComponentInParent<FpsCharacter>();
    return _character;
}

CameraShake* FirstPersonCamera::Shake() const {
    if (!_shake) _shake = GetComponent<CameraShake>();
    return _shake;
}

void FirstPersonCamera::SetPitch(float degrees) {
    _pitch = std::clamp(degrees, _minPitch, _maxPitch);
}

void FirstPersonCamera::LateUpdate() {
    Engine& engine = GetEngine();
    FpsCharacter* character = Character();
    // A paused game (time scale 0) shows the cursor, and a menu takes the focus; pointer motion
    // then belongs to the panels.
    if (character && character->IsAlive() && engine.GetTime().TimeScale() > 0.0f &&
        _focus->CharacterHasFocus()) {
        const glm::vec2 look = engine.GetInput().LookDelta();
        if (look != glm::vec2(0.0f)) {
            const InputSettings& settings = engine.Service<InputSettings>();
            Transform& body = character->GetTransform();
            const float yaw = glm::radians(look.x * settings.HorizontalSensitivity());
            // Multiplying on the left turns the body about the world's vertical axis, whatever its
            // present rotation.
            body.SetRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * body.Rotation());
            SetPitch(_pitch + look.y * settings.VerticalSensitivity());
        }
    }
    glm::vec3 position = _restPosition;
    glm::vec3 angles(_pitch, 0.0f, 0.0f);
    if (const CameraShake* shake = Shake()) {
        position += shake->PositionOffset();
        angles += shake->AngleOffset();
    }
    GetTransform().SetLocalPosition(position);
    GetTransform().SetLocalEulerAngles(angles);
}

ISLANDS_REGISTER_COMPONENT(FirstPersonCamera)

}  // namespace islands
