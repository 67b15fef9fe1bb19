#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/tween/AnimationCurve.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace islands {

class Fantom;
class MeshRenderer;
class Object;

/// The boss's one big eye: it rolls, and before each shot it charges, blinking faster and
/// faster, until it shows its charged look.
class FantomEyeController final : public Component {
public:
    void PlayRollAnimation();
    void StartCharge();
    /// Counts the charge down; true once it has run out.
    bool HandleCharge();
    void SetEyeBlink(bool blink);
    void SetEyeCharged();
    void SetEyeDefault() { SetEyeBlink(false); }
    bool IsBlinkLit() const { return _lit; }

    void Describe(Fields& f) override;
    void Awake() override;

private:
    Routine RollRoutine();
    Routine BlinkRoutine();
    Fantom* Main();

    float _chargeTime = 2.0f;
    float _blinkPeriodBase = 0.3f;
    AnimationCurve _blinkEase{{{0.0f, 1.0f}, {1.0f, 0.2f}}};
    float _rollRotationSpeed = 720.0f;
    int _rollsCount = 2;
    glm::vec4 _blinkMaterial{1.0f, 0.2f, 0.15f, 1.0f};  // the lit, charged look
    Object* _eyeRoot = nullptr;
    MeshRenderer* _eyeRenderer = nullptr;
    Fantom* _main = nullptr;
    glm::quat _defaultEyeRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec4 _defaultMaterial{1.0f};
    float _timer = 0.0f;
    RoutineHandle _chargeBlinkRoutine;
    bool _lit = false;
};

}  // namespace islands
