/*
 * Turns move, run and jump input into a velocity and hands it to the character controller. Update
 * only records a jump press, because a press lasts one frame and may fall between physics steps.
 * FixedUpdate builds the wished horizontal velocity, blends it in, applies jump or gravity, and
 * moves. The velocity carries over from step to step, which gives falls their acceleration and
 * jumps their momentum.
 */
#include "platform/fps/FpsMotor.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/InputBindings.h"
#include "platform/fps/InputFocus.h"
#include "platform/physics/CharacterController.h"

#include <cmath>

namespace islands {

void FpsMotor::Describe(Fields& f) {
    f.Field("_walkSpeed", _walkSpeed);
    f.Field("_runSpeed", _runSpeed);
    f.Field("_jumpHeight", _jumpHeight);
    f.Field("_gravity", _gravity);
    f.Field("_airControl", _airControl);
}

void FpsMotor::Awake() {
    _controller = GetComponent<CharacterController>();
    _character = GetComponent<FpsCharacter>();
    _focus = &GetEngine().Service<InputFocus>();
    _bindings = &GetEngine().Service<InputBindings>();
}

bool FpsMotor::HasControl() const {
    return _inputEnabled && _focus->CharacterHasFocus();
}

// Presses are per frame; the move itself waits for the physics step.
void FpsMotor::Update() {
    if (HasControl() && _bindings->GetKeyDown(GetEngine().GetInput(), InputBindings::Jump)) {
        _jumpRequested = true;
    }
}

void FpsMotor::FixedUpdate() {
    if (!_controller) return;
    const float dt = GetEngine().GetTime().DeltaTime();
    const Input& input = GetEngine().GetInput();
    const bool alive = !_character || _character->IsAlive();
    const bool grounded = _controller->IsGrounded();

    glm::vec3 wish(0.0f);
    if (alive && HasControl()) {
        const glm::vec2 axis = _bindings->MoveAxis(input);
        // Only the yaw counts: looking down does not slow the walk.
        glm::vec3 forward = GetTransform().Forward();
        forward.y = 0.0f;
        // A forward vector that points straight up or down has no horizontal part to normalize, so
        // world +Z stands in and avoids a division by zero.
        forward = glm::length(forward) > 1e-5f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
        const glm::vec3 right(forward.z, 0.0f, -forward.x);
        const bool running = _bindings->GetKey(input, InputBindings::Run);
        wish = (forward * axis.y + right * axis.x) * (running ? _runSpeed : _walkSpeed);
    }
    const float control = grounded ? 1.0f : _airControl;
    // On the ground the wish replaces the velocity outright. In the air each step closes a
    // fraction of the gap: at 0.3, from 0 towards 4, it reaches 1.2 and then 2.04.
    _velocity.x += (wish.x - _velocity.x) * control;
    _velocity.z += (wish.z - _velocity.z) * control;

    if (grounded && _jumpRequested && alive) {
        // The launch speed that gravity uses up at the jump height: 9.81 and 1.2 give the root of
        // 23.544, about 4.85.
        _velocity.y = std::sqrt(2.0f * _gravity * _jumpHeight);
    } else {
        _velocity.y -= _gravity * dt;
    }
    // Cleared even when unused, so a press in mid-air is not saved up for the landing.
    _jumpRequested = false;
    const auto result = _controller->Move(_velocity, dt);
    // Only the vertical result is taken back, so a fall that Move stopped does not keep gaining
    // speed; x and z keep the blended values.
    _velocity.y = result.velocity.y;
}

ISLANDS_REGISTER_COMPONENT(FpsMotor)

}  // namespace islands
