#pragma once

#include "core/IFantomRayTarget.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace islands {

/// The hit receiver on a collider of a material source: the vacuum's aiming ray and the
/// boss's ray talk to it, and it tells the source.
class ResourceImpactHandler final : public Component, public IFantomRayTarget {
public:
    void OnHit(float vacuumPower) { HitEvent.Raise(vacuumPower); }
    void OnRelease() { ReleaseEvent.Raise(); }
    /// The boss's ray: a hit of infinite power.
    void OnHit() override;

    Event<float> HitEvent;
    Event<> ReleaseEvent;
};

}  // namespace islands
