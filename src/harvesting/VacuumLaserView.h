#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace islands {

class LineRenderer;
class MeshRenderer;
class SoundPlayer;

/// The vacuum's normal beam: a line from the muzzle to what it sucks, particles, a sound, and
/// the tank's glass (the second colour of the gadget's shape) glowing while it sucks.
class VacuumLaserView final : public Component {
public:
    void Init(Transform& muzzleTip) { _muzzleTip = &muzzleTip; }
    void EnableLaser();
    void DisableLaser();
    void SetTargetPosition(const glm::vec3& targetWorldPosition);
    void ClearLinePoints();
    bool IsEnabled() const { return _enabled; }

    void Describe(Fields& f) override;

private:
    LineRenderer* _rend = nullptr;
    Object* _laserParticles = nullptr;
    SoundPlayer* _vacuumSound = nullptr;
    MeshRenderer* _tank = nullptr;
    glm::vec4 _tankGlow{0.6f, 1.0f, 1.0f, 1.0f};
    glm::vec4 _tankIdle{1.0f};
    bool _glowing = false;
    Transform* _muzzleTip = nullptr;
    bool _enabled = false;
};

}  // namespace islands
