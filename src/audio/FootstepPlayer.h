#pragma once

#include "platform/core/Component.h"

#include <vector>

namespace islands {

class CharacterController;
class SoundPlayer;

// The player's footsteps: one step sound each time the character has covered a stride on the
// ground, a longer stride and a harder step when it runs, nothing while it stands or is in the
// air, and one step as it lands from a fall. The stride is counted in the distance the
// character's controller moved, so a walk into a wall is silent too.
class FootstepPlayer final : public Component {
public:
    void Describe(Fields& fields) override;
    void Awake() override;
    void Update() override;

    // Steps played since the scene started, landings included.
    int Steps() const { return _steps; }
    bool IsRunning() const { return _running; }

private:
    void PlayStep(bool hard);

    std::vector<SoundPlayer*> _stepSounds;
    float _walkStride = 1.8f;  // metres between two steps
    float _runStride = 2.4f;
    float _runSpeed = 5.5f;    // metres per second from which a step counts as running
    float _standSpeed = 0.5f;  // below it the character stands
    float _walkVolume = 0.55f;
    float _runVolume = 0.8f;
    float _runPitch = 1.08f;
    float _pitchSpread = 0.05f;     // each step's pitch wanders by up to this much either way
    float _landingAirTime = 0.35f;  // seconds in the air after which landing makes a step

    CharacterController* _controller = nullptr;
    float _travelled = 0.0f;
    float _airTime = 0.0f;
    int _steps = 0;
    bool _running = false;
};

}  // namespace islands
