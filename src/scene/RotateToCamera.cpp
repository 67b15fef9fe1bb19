/*
 * Finds the local player's camera in Update and turns the object in LateUpdate so that its +z axis
 * points horizontally away from that camera. The search repeats for as long as no camera is held.
 */
#include "scene/RotateToCamera.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/fps/FirstPersonCamera.h"
#include "platform/fps/FpsCharacter.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace islands {

void RotateToCamera::Update() {
    if (_cameraTransform) return;
    if (FpsCharacter* player = FpsCharacter::LocalPlayer()) _cameraTransform = player->Camera();
}

void RotateToCamera::LateUpdate() {
    FirstPersonCamera* camera = _cameraTransform.Get();
    if (!camera) return;
    glm::vec3 direction = GetTransform().Position() - camera->GetTransform().Position();
    // Dropping the height difference keeps the object upright when the camera is above or below
    // it.
    direction.y = 0.0f;
    // With the camera straight above or below there is no horizontal direction to normalise, so
    // the last rotation stays.
    if (glm::dot(direction, direction) < 1e-12f) return;
    direction = glm::normalize(direction);
    GetTransform().SetRotation(glm::rotation(glm::vec3(0.0f, 0.0f, 1.0f), direction));
}

ISLANDS_REGISTER_COMPONENT(RotateToCamera)

}  // namespace islands
