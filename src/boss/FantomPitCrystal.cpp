/*
 * Plays the sequence that leads from a sealed pit to the boss. OnPitActivated starts the beam, the
 * camera shake and the darkening together, and a routine times the rest: the small rocks stop
 * hovering, the rocks fall one by one, and the pit is called back. Restore can break in at any
 * point of this and set the scene up again.
 */
#include "boss/FantomPitCrystal.h"

#include "audio/SoundPlayer.h"
#include "boss/FantomPit.h"
#include "core/Linker.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "scene/FloatingAnim.h"
#include "scene/Movable.h"
#include "scene/Rotator.h"

namespace islands {

void FantomPitCrystal::Describe(Fields& f) {
    f.Field("_mainRockFloating", _mainRockFloating);
    f.Field("_rocksFloatings", _rocksFloatings);
    f.Field("_rocksMoveAnims", _rocksMoveAnims);
    f.Field("_rocksRotators", _rocksRotators);
    f.Field("_beamFxView", _beamFxView);
    f.Field("_beamDuration", _beamDuration);
    f.Field("_rocksFallDelay", _rocksFallDelay);
    f.Field("_deactivationDelay", _deactivationDelay);
    f.Field("_floatingEase", _floatingEase);
    f.Field("_crystalRay", _crystalRay);
    f.Field("_crystalFall", _crystalFall);
}

// The small rocks hover from where they are, each with its own period and rise; the main
// rock floats with them, which it is plainly meant to.
void FantomPitCrystal::Start() {
    for (FloatingAnim* rock : _rocksFloatings) {
        if (rock) rock->Init(_floatingEase);
    }
    // Skipped if it is already started, as it would be when the main rock is also in the list
    // above.
    if (_mainRockFloating && !_mainRockFloating->IsInit()) _mainRockFloating->Init(_floatingEase);
}

void FantomPitCrystal::Disable(bool disable) {
    GetObject().SetActive(!disable);
}

void FantomPitCrystal::OnPitActivated(FantomPit& pit) {
    _pit = &pit;
    if (_beamFxView) _beamFxView->SetActive(true);
    if (_mainRockFloating) _mainRockFloating->Disable(true);
    // A sequence left from before is stopped, so that two never run side by side.
    StopAllRoutines();
    StartRoutine(ActivationRoutine());
    if (Linker* linker = Linker::Instance()) {
        linker->ShakeCamera(_beamDuration);
        linker->SetEnvironmentColor(_beamDuration, true);
    }
    if (_crystalRay) _crystalRay->Play();
}

void FantomPitCrystal::Restore() {
    // Stopped first, or the routine could go on dropping rocks and call the pit after the reset.
    StopAllRoutines();
    Disable(false);
    if (_beamFxView) _beamFxView->SetActive(false);
    for (Movable* rock : _rocksMoveAnims) {
        if (!rock) continue;
        // A fall still under way could carry the rock off again after it is put back.
        rock->StopAllRoutines();
        rock->SetPosition(true);
    }
    for (FloatingAnim* rock : _rocksFloatings) {
        if (rock) rock->Disable(false);
    }
    for (Rotator* rotator : _rocksRotators) {
        if (rotator) rotator->SetEnabled(true);
    }
    if (_mainRockFloating) _mainRockFloating->Disable(false);
}

Routine FantomPitCrystal::ActivationRoutine() {
    co_await Wait::Seconds(_beamDuration);
    // Hover and spin end before the first rock falls, so they do not work against the fall.
    for (FloatingAnim* rock : _rocksFloatings) {
        if (rock) rock->Disable(true);
    }
    for (Rotator* rotator : _rocksRotators) {
        if (rotator) rotator->SetEnabled(false);
    }
    if (_beamFxView) _beamFxView->SetActive(false);
    for (Movable* rock : _rocksMoveAnims) {
        // The wait comes before each entry, empty ones included: with the defaults and four rocks,
        // the last falls at 3 + 4 * 0.3 = 4.2 seconds and the pit is called at 5.2.
        co_await Wait::Seconds(_rocksFallDelay);
        if (rock) rock->Move(false);
    }
    if (_crystalFall) _crystalFall->Play();
    co_await Wait::Seconds(_deactivationDelay);
    if (FantomPit* pit = _pit.Get()) pit->OnCrystalAnimationsEnd();
}

ISLANDS_REGISTER_COMPONENT(FantomPitCrystal)

}  // namespace islands
