#include "harvesting/VacuumLaserView.h"

#include "audio/SoundPlayer.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/render/LineRenderer.h"

namespace islands {

void VacuumLaserView::Describe(Fields& f) {
    f.Field("_rend", _rend);
    f.Field("_laserParticles", _laserParticles);
    f.Field("_vacuumSound", _vacuumSound);
}

void VacuumLaserView::EnableLaser() {
    _enabled = true;
    if (_laserParticles) _laserParticles->SetActive(true);
    if (_vacuumSound) _vacuumSound->Play();
}

void VacuumLaserView::DisableLaser() {
    _enabled = false;
    if (_laserParticles) _laserParticles->SetActive(false);
    if (_vacuumSound) _vacuumSound->Stop();
}

void VacuumLaserView::SetTargetPosition(const glm::vec3& target) {
    if (!_rend) return;
    const glm::vec3 from = _muzzleTip ? _muzzleTip->Position() : GetTransform().Position();
    _rend->SetUseWorldSpace(true);
    _rend->SetPositions({from, target});
}

void VacuumLaserView::ClearLinePoints() {
    if (_rend) _rend->ClearPositions();
}

ISLANDS_REGISTER_COMPONENT(VacuumLaserView)

}  // namespace islands
