/*
 * Runs the countdown of the beam boost. EnableRayPowerup raises the flag and fills the timer;
 * Update drains it, mirrors it on the timer bar and drops the flag when it runs out. The power and
 * reach multipliers depend on that flag alone, so they return to 1 in the same step.
 */
#include "harvesting/PowerupController.h"

#include "audio/SoundPlayer.h"
#include "harvesting/CharacterSoundController.h"
#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "ui/FantomHealthBlock.h"
#include "ui/ManagerUI.h"

namespace islands {

void PowerupController::Describe(Fields& f) {
    f.Field("_rayPowerupTime", _rayPowerupTime);
    f.Field("_rayPowerRatio", _rayPowerRatio);
    f.Field("_rayDistanceRatio", _rayDistanceRatio);
    f.Operation("EnableRayPowerup", [this] { EnableRayPowerup(); });
}

void PowerupController::Awake() {
    // Written as a negated comparison so that NaN is caught too. Update divides by this time, so
    // it must be positive.
    if (!(_rayPowerupTime > 0.0f)) {
        Log::Error("PowerupController on '{}': the boost time must be positive, using 10",
                   GetObject().Path());
        _rayPowerupTime = 10.0f;
    }
    ShowTimer(false);
}

CharacterSoundController* PowerupController::Sound() {
    if (!_sound) _sound = GetComponent<CharacterSoundController>();
    return _sound;
}

// The timer is set, not added to: with 4 of 10 seconds left, a new boost gives 10, not 14.
void PowerupController::EnableRayPowerup() {
    _isRay = true;
    _rayTimer = _rayPowerupTime;
    ShowTimer(true);
    CharacterSoundController* sound = Sound();
    if (sound && sound->GetPowerupBeamSound) sound->GetPowerupBeamSound->Play();
}

void PowerupController::Update() {
    if (GetEngine().GetInput().GetKeyDown(Key::G)) EnableRayPowerup();
    if (!_isRay) return;
    // The fill is set before the frame's time comes off, so a fresh boost shows full.
    SetTimerFill(_rayTimer / _rayPowerupTime);
    _rayTimer -= GetEngine().GetTime().DeltaTime();
    // The boost ends in the frame that uses up the time: 0.01 s left and a 0.016 s frame give
    // -0.006.
    if (_rayTimer <= 0.0f) {
        _isRay = false;
        ShowTimer(false);
    }
}

// The timer bar is the UI manager's.
void PowerupController::ShowTimer(bool show) {
    ManagerUI* ui = ManagerUI::Instance();
    if (FantomHealthBlock* bar = ui ? ui->PowerupBeamTimerBlock() : nullptr) bar->Enable(show);
}

// The fill is the share of time left, such as 0.25 for 2.5 of 10 seconds.
void PowerupController::SetTimerFill(float fill) {
    ManagerUI* ui = ManagerUI::Instance();
    if (FantomHealthBlock* bar = ui ? ui->PowerupBeamTimerBlock() : nullptr)
        bar->UpdateHealth(fill);
}

ISLANDS_REGISTER_COMPONENT(PowerupController)

}  // namespace islands
