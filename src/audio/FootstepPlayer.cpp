#include "audio/FootstepPlayer.h"

#include "audio/SoundPlayer.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

namespace islands {

void FootstepPlayer::Describe(Fields& f) {
    f.Field("_stepSounds", _stepSounds);
    f.Field("_walkStride", _walkStride, Fields::Range::Positive(20.0));
    f.Field("_runStride", _runStride, Fields::Range::Positive(20.0));
    f.Field("_runSpeed", _runSpeed, Fields::Range::NonNegative(100.0));
    f.Field("_standSpeed", _standSpeed, Fields::Range::NonNegative(100.0));
    f.Field("_walkVolume", _walkVolume, Fields::Range::NonNegative(1.0));
    f.Field("_runVolume", _runVolume, Fields::Range::NonNegative(1.0));
    f.Field("_runPitch", _runPitch, Fields::Range::Positive(4.0));
    f.Field("_pitchSpread", _pitchSpread, Fields::Range::NonNegative(0.5));
    f.Field("_landingAirTime", _landingAirTime, Fields::Range::NonNegative(10.0));
}

void FootstepPlayer::Awake() {
    _controller = GetComponent<CharacterController>();
    // The first step of a walk comes after half a stride, not a whole one.
    _travelled = 0.5f * _walkStride;
}

void FootstepPlayer::Update() {
    const float dt = GetEngine().GetTime().DeltaTime();
    if (!_controller || dt <= 0.0f) return;
    if (!_controller->IsGrounded()) {
        _airTime += dt;
        return;
    }
    const bool landed = _airTime >= _landingAirTime;
    _airTime = 0.0f;
    const float speed = _controller->GroundSpeed();
    if (landed) {
        PlayStep(true);
        _travelled = 0.0f;
    }
    if (speed < _standSpeed) {
        _running = false;
        _travelled = 0.5f * _walkStride;
        return;
    }
    _running = speed >= _runSpeed;
    const float stride = _running ? _runStride : _walkStride;
    _travelled += speed * dt;
    if (_travelled >= stride) {
        // A frame longer than a stride still makes one step: steps are heard, not counted.
        _travelled = std::fmod(_travelled, stride);
        PlayStep(_running);
    }
}

void FootstepPlayer::PlayStep(bool hard) {
    const int count = static_cast<int>(_stepSounds.size());
    if (count == 0) return;
    // The sounds and pitches wander by two low-discrepancy sequences instead of the game's
    // random stream, so walking about leaves every random outcome of a run as it was. Steps of
    // the golden ratio never pick the same of three or more sounds twice in a row: a repeated
    // sample is what makes footsteps sound mechanical.
    const double n = static_cast<double>(_steps);
    const double order = n * 0.6180339887498949;
    const double wander = n * 0.7548776662466927;
    const int pick = std::min(count - 1, static_cast<int>((order - std::floor(order)) * count));
    const float spread = static_cast<float>(2.0 * (wander - std::floor(wander)) - 1.0);
    ++_steps;
    SoundPlayer* sound = _stepSounds[pick];
    if (!sound) return;
    sound->SetPitch((hard ? _runPitch : 1.0f) * (1.0f + _pitchSpread * spread));
    sound->SetVolume(hard ? _runVolume : _walkVolume);
    sound->Play();
}

ISLANDS_REGISTER_COMPONENT(FootstepPlayer)

}  // namespace islands
