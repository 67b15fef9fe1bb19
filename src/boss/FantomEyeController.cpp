/*
 * Runs the eye through two routines, one that spins it and one that blinks it during a charge. The
 * charge clock is shared: StartCharge sets it, HandleCharge has to be called each frame to run it
 * down, and the blinking only reads it for its pace and its end. SetEyeCharged then ends the
 * blinking and leaves the eye lit.
 */
#include "boss/FantomEyeController.h"

#include "boss/Fantom.h"
#include "boss/FantomSoundController.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace islands {

void FantomEyeController::Describe(Fields& f) {
    f.Field("_chargeTime", _chargeTime);
    f.Field("_blinkPeriodBase", _blinkPeriodBase);
    f.Field("_blinkEase", _blinkEase);
    f.Field("_rollRotationSpeed", _rollRotationSpeed);
    f.Field("_rollsCount", _rollsCount);
    f.Field("_blinkMaterial", _blinkMaterial);
    f.Field("_eyeRoot", _eyeRoot);
    f.Field("_eyeRenderer", _eyeRenderer);
}

Fantom* FantomEyeController::Main() {
    if (!_main) _main = GetComponent<Fantom>();
    return _main;
}

void FantomEyeController::Awake() {
    // Keeps the starting rotation and colour, which the end of a roll and each dark phase put
    // back.
    if (_eyeRoot) _defaultEyeRotation = _eyeRoot->GetTransform().LocalRotation();
    if (_eyeRenderer) _defaultMaterial = _eyeRenderer->Color();
}

void FantomEyeController::SetEyeBlink(bool blink) {
    _lit = blink;
    if (_eyeRenderer) _eyeRenderer->SetColor(blink ? _blinkMaterial : _defaultMaterial);
}

void FantomEyeController::SetEyeCharged() {
    // Stopped before the eye is lit, so a phase still to come cannot darken the charged look.
    StopRoutine(_chargeBlinkRoutine);
    _chargeBlinkRoutine = {};
    SetEyeBlink(true);
}

void FantomEyeController::PlayRollAnimation() {
    StartRoutine(RollRoutine());
    if (Fantom* main = Main()) {
        if (FantomSoundController* sound = main->Sound()) sound->Play(sound->Roll);
    }
}

Routine FantomEyeController::RollRoutine() {
    float angle = 0.0f;
    // With the defaults, two rolls make 720 degrees, covered at 720 degrees per second in about
    // one second.
    while (angle < static_cast<float>(_rollsCount) * 360.0f) {
        if (_eyeRoot) {
            _eyeRoot->GetTransform().SetLocalRotation(
                glm::angleAxis(glm::radians(angle), glm::vec3(1, 0, 0)));
        }
        angle += _rollRotationSpeed * GetEngine().GetTime().DeltaTime();
        co_await Wait::EndOfFrame();
    }
    // The last step seldom ends on a whole turn, so the starting rotation is put back.
    if (_eyeRoot) _eyeRoot->GetTransform().SetLocalRotation(_defaultEyeRotation);
}

void FantomEyeController::StartCharge() {
    // Set before the routine starts, because its loop ends at once on a spent timer.
    _timer = _chargeTime;
    _chargeBlinkRoutine = StartRoutine(BlinkRoutine());
}

bool FantomEyeController::HandleCharge() {
    _timer -= GetEngine().GetTime().DeltaTime();
    return _timer <= 0.0f;
}

// A lit phase and the dark one after it last as long; the length is worked out again before
// each lit phase from the charge's progress, so the blinking speeds up towards the shot.
Routine FantomEyeController::BlinkRoutine() {
    float period = _blinkPeriodBase;
    bool lit = false;
    while (_timer > 0.0f) {
        lit = !lit;
        SetEyeBlink(lit);
        if (lit) {
            if (Fantom* main = Main()) {
                if (FantomSoundController* sound = main->Sound()) sound->Play(sound->EyeBlink);
            }
        }
        co_await Wait::Seconds(period);
        // With the defaults the phase shrinks from 0.3 towards 0.3 * 0.2 = 0.06 seconds; a charge
        // time of zero would divide by zero.
        if (!lit && _chargeTime > 0.0f) {
            period = _blinkPeriodBase * _blinkEase.Evaluate(1.0f - _timer / _chargeTime);
        }
    }
}

ISLANDS_REGISTER_COMPONENT(FantomEyeController)

}  // namespace islands
