#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace islands {

class LineRenderer;
class SoundPlayer;

/// The vacuum's normal beam: a line from the muzzle to what it sucks, particles and a sound.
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
    Transform* _muzzleTip = nullptr;
    bool _enabled = false;
};

}  // namespace islands
