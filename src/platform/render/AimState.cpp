/*
 * Stamps reports with the engine's clock, so the readers judge their age and nothing has to be
 * reset each frame.
 */
#include "platform/render/AimState.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace islands {

void AimState::ReportOnTarget() {
    _onTargetFrame = _engine->GetTime().FrameIndex();
}

bool AimState::OnTarget() const {
    return _onTargetFrame >= 0 && _onTargetFrame == _engine->GetTime().FrameIndex();
}

void AimState::ReportHit(bool critical) {
    _hitTime = _engine->GetTime().UnscaledTime();
    _critical = critical;
}

float AimState::HitMarker() const {
    if (_hitTime < 0.0) return 0.0f;
    const double age = _engine->GetTime().UnscaledTime() - _hitTime;
    if (age < 0.0 || age >= HitMarkerSeconds) return 0.0f;
    // Linear fade: a hit 0.1 s old shows at 1 - 0.1 / 0.25 = 0.6.
    return static_cast<float>(1.0 - age / HitMarkerSeconds);
}

}  // namespace islands
