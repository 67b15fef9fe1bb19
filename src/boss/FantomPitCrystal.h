#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/AnimationCurve.h"

#include <vector>

namespace islands {

class FantomPit;
class FloatingAnim;
class Movable;
class Object;
class Rotator;
class SoundPlayer;

/// The crystal over a boss pit: it hovers with its rocks until the fight starts, then fires a
/// beam into the pit in the dark, lets its rocks fall and makes way for the boss.
class FantomPitCrystal final : public Component {
public:
    void OnPitActivated(FantomPit& pit);
    void Disable(bool disable);
    /// Back as before the pit was activated: shown, its sequence stopped, the beam off, the
    /// rocks in their places hovering and spinning again.
    void Restore();

    void Describe(Fields& f) override;
    void Start() override;

private:
    Routine ActivationRoutine();

    FloatingAnim* _mainRockFloating = nullptr;
    std::vector<FloatingAnim*> _rocksFloatings;
    std::vector<Movable*> _rocksMoveAnims;
    std::vector<Rotator*> _rocksRotators;
    Object* _beamFxView = nullptr;
    float _beamDuration = 3.0f;
    float _rocksFallDelay = 0.3f;
    float _deactivationDelay = 1.0f;
    AnimationCurve _floatingEase{{{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}};
    SoundPlayer* _crystalRay = nullptr;
    SoundPlayer* _crystalFall = nullptr;
    Ref<FantomPit> _pit;
};

}  // namespace islands
