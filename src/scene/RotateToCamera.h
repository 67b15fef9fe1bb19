#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace islands {

class FirstPersonCamera;

/// Keeps its object turned away from the player's camera about the vertical axis, so a label
/// or sprite always shows its front. Until the player exists it keeps looking for the camera.
class RotateToCamera final : public Component {
public:
    void Update() override;
    void LateUpdate() override;

private:
    Ref<FirstPersonCamera> _cameraTransform;
};

}  // namespace islands
