#pragma once

#include "platform/core/Component.h"

namespace islands {

/// The player's timed power-up of the vacuum beam. Its state arrives with the beam itself;
/// for now it is only the place the rest of the game reaches it through.
class PowerupController final : public Component {
public:
    /// The power-up beam is running (the vacuum then sweeps with its wide beam).
    bool IsRay() const { return _isRay; }
    /// Multipliers of the vacuum's power and reach; 1 while the power-up is off.
    float RayPowerRatio() const { return _isRay ? _rayPowerRatio : 1.0f; }
    float RayDistanceRatio() const { return _isRay ? _rayDistanceRatio : 1.0f; }

    void Describe(Fields& f) override;

private:
    bool _isRay = false;
    float _rayPowerRatio = 3.0f;
    float _rayDistanceRatio = 2.0f;
};

}  // namespace islands
