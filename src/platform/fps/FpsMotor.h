#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace islands {

class CharacterController;
class FpsCharacter;
class InputBindings;
class InputFocus;

/// Walks, runs, jumps and falls the character by the player's input: the move axis (stick or
/// W/A/S/D) relative to where the character faces, the "Run" and "Jump" bindings (InputBindings)
/// to run and jump. Moves in the physics step; a dead character, or one whose input is off or
/// whose context lacks the focus (InputFocus), stands still and only falls.
class FpsMotor final : public Component {
public:
    float WalkSpeed() const { return _walkSpeed; }
    float RunSpeed() const { return _runSpeed; }
    const glm::vec3& Velocity() const { return _velocity; }
    /// Whether the player's input moves it (a menu takes the focus away).
    void SetInputEnabled(bool enabled) { _inputEnabled = enabled; }
    bool InputEnabled() const { return _inputEnabled; }
    /// Input enabled and the character's context has the focus.
    bool HasControl() const;

    void Describe(Fields& f) override;
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    CharacterController* _controller = nullptr;
    FpsCharacter* _character = nullptr;
    InputFocus* _focus = nullptr;
    const InputBindings* _bindings = nullptr;
    float _walkSpeed = 4.0f;
    float _runSpeed = 7.0f;
    float _jumpHeight = 1.2f;
    float _gravity = 9.81f;
    float _airControl = 0.3f;
    bool _inputEnabled = true;
    bool _jumpRequested = false;
    glm::vec3 _velocity{0.0f};
};

}  // namespace islands
