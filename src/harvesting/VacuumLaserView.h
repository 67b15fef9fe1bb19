#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace islands {

class LineRenderer;
class MeshRenderer;
class SoundPlayer;

/// The vacuum's normal beam: a line from the muzzle to what it sucks, particles, a sound, and
/// the tank's glass (the second colour of the gadget's shape) glowing while it sucks. The
/// sound's hum follows the power it sucks at: from the low pitch and volume at the low power
/// to the high ones at the high power, held at either end beyond them. A glow (`_strikeGlow`,
/// shown with the particles) sits where the beam strikes, a little towards the muzzle so it
/// is not sunk into what it holds.
class VacuumLaserView final : public Component {
public:
    /// Tunes the hum to `power`; the vacuum tells it each frame it sucks.
    void SetPower(float power);
    float HumPitch() const { return _humPitch; }
    float HumVolume() const { return _humVolume; }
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
    Object* _strikeGlow = nullptr;
    float _strikeGlowBack = 0.3f;  // metres back from the struck point towards the muzzle
    SoundPlayer* _vacuumSound = nullptr;
    MeshRenderer* _tank = nullptr;
    glm::vec4 _tankGlow{0.6f, 1.0f, 1.0f, 1.0f};
    glm::vec4 _tankIdle{1.0f};
    bool _glowing = false;
    Transform* _muzzleTip = nullptr;
    bool _enabled = false;
    glm::vec2 _humPower{100.0f, 300.0f};  // the powers the hum's range spans
    glm::vec2 _humPitchRange{1.0f, 1.0f};
    glm::vec2 _humVolumeRange{0.5f, 0.5f};
    float _humPitch = 1.0f;
    float _humVolume = 0.5f;
};

}  // namespace islands
