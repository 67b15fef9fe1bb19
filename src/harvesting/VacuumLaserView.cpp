/*
 * Shows the beam while the vacuum sucks. EnableLaser and DisableLaser switch particles, sound and
 * tank glow together, while SetPower and SetTargetPosition tune the hum and place the line in
 * between. The line is separate: DisableLaser leaves its points, and ClearLinePoints removes them.
 */
#include "harvesting/VacuumLaserView.h"

#include "audio/SoundPlayer.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>

namespace islands {

void VacuumLaserView::Describe(Fields& f) {
    f.Field("_rend", _rend);
    f.Field("_laserParticles", _laserParticles);
    f.Field("_strikeGlow", _strikeGlow);
    f.Field("_strikeGlowBack", _strikeGlowBack, Fields::Range::NonNegative(10.0));
    f.Field("_vacuumSound", _vacuumSound);
    f.Field("_tank", _tank);
    f.Field("_tankGlow", _tankGlow);
    f.Field("_humPower", _humPower, Fields::Range::NonNegative(1.0e6));
    f.Field("_humPitchRange", _humPitchRange, Fields::Range::Positive(4.0));
    f.Field("_humVolumeRange", _humVolumeRange, Fields::Range::NonNegative(1.0));
}

// Maps the power to 0 to 1 across _humPower: with 100 to 300, a power of 150 gives 0.25, and a
// pitch range of 1 to 2 then gives 1.25. A span of zero or less cannot be divided by, so the hum
// jumps from low to high at the upper power.
void VacuumLaserView::SetPower(float power) {
    const float span = _humPower.y - _humPower.x;
    const float t = span > 0.0f ? std::clamp((power - _humPower.x) / span, 0.0f, 1.0f)
                                : (power >= _humPower.y ? 1.0f : 0.0f);
    _humPitch = glm::mix(_humPitchRange.x, _humPitchRange.y, t);
    _humVolume = glm::mix(_humVolumeRange.x, _humVolumeRange.y, t);
    // The values are stored first, so HumPitch and HumVolume are right even without a sound.
    if (!_vacuumSound) return;
    if (_vacuumSound->Pitch() != _humPitch) _vacuumSound->SetPitch(_humPitch);
    if (_vacuumSound->Volume() != _humVolume) _vacuumSound->SetVolume(_humVolume);
}

namespace {

// Changes the second colour alone, handing back the same mesh, seed and other parameters.
void SetGlass(MeshRenderer& tank, const glm::vec4& colour) {
    ShapeParams params = tank.GetShapeParams();
    params.secondColor = colour;
    tank.SetShape(tank.Mesh(), tank.ShapeSeed(), params);
}

}  // namespace

void VacuumLaserView::EnableLaser() {
    _enabled = true;
    if (_laserParticles) _laserParticles->SetActive(true);
    if (_vacuumSound) _vacuumSound->Play();
    // Called again while it sucks; the idle colour is kept from the first call only.
    if (_tank && !_glowing) {
        _tankIdle = _tank->GetShapeParams().secondColor;
        SetGlass(*_tank, _tankGlow);
        _glowing = true;
    }
}

void VacuumLaserView::DisableLaser() {
    _enabled = false;
    if (_laserParticles) _laserParticles->SetActive(false);
    if (_vacuumSound) _vacuumSound->Stop();
    // Only a glowing tank is restored; otherwise _tankIdle may not hold the tank's own colour yet.
    if (_tank && _glowing) SetGlass(*_tank, _tankIdle);
    _glowing = false;
}

void VacuumLaserView::SetTargetPosition(const glm::vec3& target) {
    if (!_rend) return;
    const glm::vec3 from = _muzzleTip ? _muzzleTip->Position() : GetTransform().Position();
    // Both ends are world positions, so the line must not apply its own transform.
    _rend->SetUseWorldSpace(true);
    _rend->SetPositions({from, target});
    if (_strikeGlow) {
        const glm::vec3 back = from - target;
        const float length = glm::length(back);
        // The step back is capped at the beam's length so the glow cannot pass the muzzle: a 0.2 m
        // beam with 0.3 m asked for moves it 0.2 m. A beam of no length leaves it on the target
        // and avoids dividing by zero.
        const float step = std::min(_strikeGlowBack, length);
        _strikeGlow->GetTransform().SetPosition(length > 0.0f ? target + back * (step / length)
                                                              : target);
    }
}

void VacuumLaserView::ClearLinePoints() {
    if (_rend) _rend->ClearPositions();
}

ISLANDS_REGISTER_COMPONENT(VacuumLaserView)

}  // namespace islands
