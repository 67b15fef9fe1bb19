#pragma once

#include "platform/core/Component.h"

namespace islands {

class CharacterSoundController;

/// The player's timed power-up of the vacuum beam: while it runs the vacuum's power and reach
/// are multiplied and it sweeps its wide beam. A boost started while one runs starts over at
/// full time. G starts one without spending a charge (a debug key). Nothing of a running boost
/// is stored.
class PowerupController final : public Component {
public:
    /// Starts (or restarts at full time) a boost: the timer bar shows and the sound plays.
    void EnableRayPowerup();
    /// The power-up beam is running (the vacuum then sweeps with its wide beam).
    bool IsRay() const { return _isRay; }
    void SetIsRay(bool ray) { _isRay = ray; }
    /// Multipliers of the vacuum's power and reach; 1 while the power-up is off.
    float RayPowerRatio() const { return _isRay ? _rayPowerRatio : 1.0f; }
    float RayDistanceRatio() const { return _isRay ? _rayDistanceRatio : 1.0f; }
    float RayPowerupTime() const { return _rayPowerupTime; }
    /// Game seconds left of the running boost.
    float RayTimer() const { return _rayTimer; }
    CharacterSoundController* Sound();

    void Describe(Fields& f) override;
    void Awake() override;
    void Update() override;

private:
    void ShowTimer(bool show);
    void SetTimerFill(float fill);

    float _rayPowerupTime = 10.0f;
    float _rayPowerRatio = 3.0f;
    float _rayDistanceRatio = 2.0f;
    bool _isRay = false;
    float _rayTimer = 0.0f;
    CharacterSoundController* _sound = nullptr;
};

}  // namespace islands
