/*
 * Turns goals into key, stick, look and click input for the engine. Steer and AimAt work out how
 * far the view is off and pass it to Look, which limits the turn per call, so callers repeat them
 * each frame until the goal is met; GoUse adds the use key on top of Steer. Stick, Shift and
 * trigger stay as set until another call changes them, whereas tapped keys are listed and let go
 * by ReleaseTaps, which must run before the frame's new taps or it would cancel them.
 */
#include "Hands.h"

#include "Geometry.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/fps/FirstPersonCamera.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/InputSettings.h"
#include "platform/fps/InteractiveObject.h"
#include "platform/fps/Interactor.h"

#include <algorithm>
#include <cmath>

namespace islands {

namespace {

constexpr float MaxTurnPerFrame = 9.0f;  // degrees: a steady hand, not a snap
constexpr float UseDistance = 2.3f;

}  // namespace

void Hands::ReleaseTaps() {
    Input& input = _engine->GetInput();
    for (Key key : _tapped) input.SetKey(key, false);
    _tapped.clear();
}

void Hands::Tap(Key key) {
    _engine->GetInput().SetKey(key, true);
    _tapped.push_back(key);
}

// Slots count from zero, so slot 2 presses the 3 key; this relies on the digit keys being
// consecutive in Key.
void Hands::Select(int slot) {
    Tap(static_cast<Key>(static_cast<int>(Key::Alpha1) + slot));
}

void Hands::Click(const Object& button) {
    _engine->GetInput().Click(button.Path());
}

void Hands::PressEscape() {
    Input& input = _engine->GetInput();
    input.SetKey(Key::Escape, true);
    input.SetKey(Key::Escape, false);
}

void Hands::Stand() {
    Input& input = _engine->GetInput();
    if (input.MoveAxis() != glm::vec2(0.0f)) input.SetMove({0, 0});
    if (input.GetKey(Key::LeftShift)) input.SetKey(Key::LeftShift, false);
}

void Hands::Hold(const glm::vec2& stick) {
    Input& input = _engine->GetInput();
    if (input.MoveAxis() != stick) input.SetMove(stick);
    if (input.GetKey(Key::LeftShift)) input.SetKey(Key::LeftShift, false);
}

void Hands::Look(float yawDegrees, float pitchDegrees) {
    const InputSettings& settings = _engine->Service<InputSettings>();
    yawDegrees = std::clamp(yawDegrees, -MaxTurnPerFrame, MaxTurnPerFrame);
    pitchDegrees = std::clamp(pitchDegrees, -MaxTurnPerFrame, MaxTurnPerFrame);
    // Look input is in pixels, so the clamped degrees are divided by the sensitivity. A 40 degree
    // request is cut to 9 first, and the remainder is left for later frames.
    const glm::vec2 pixels(yawDegrees / settings.HorizontalSensitivity(),
                           pitchDegrees / settings.VerticalSensitivity());
    if (std::abs(pixels.x) > 0.01f || std::abs(pixels.y) > 0.01f)
        _engine->GetInput().AddLook(pixels);
}

float Hands::AimAt(const glm::vec3& point) {
    FpsCharacter* player = FpsCharacter::LocalPlayer();
    FirstPersonCamera* camera = player->Camera();
    // With no camera, the answer is far above any firing tolerance, so Combat does not pull the
    // trigger.
    if (!camera) return 180.0f;
    const glm::vec3 d = point - camera->GetTransform().Position();
    const float turn = WrapDegrees(YawOf(d) - YawOf(player->GetTransform().Forward()));
    const float pitch = PitchOf(d) - camera->Pitch();
    Look(turn, pitch);
    // The larger of the two errors, measured before this call's turn: 30 degrees off returns 30
    // even though 9 were just requested.
    return std::max(std::abs(turn), std::abs(pitch));
}

void Hands::Steer(const glm::vec3& target, float stopDistance, bool aim,
                  const glm::vec3& aimPoint) {
    FpsCharacter* player = FpsCharacter::LocalPlayer();
    Input& input = _engine->GetInput();
    const glm::vec3 position = player->Position();
    glm::vec3 to = target - position;
    to.y = 0.0f;
    const float distance = glm::length(to);
    const float yaw = YawOf(player->GetTransform().Forward());
    // Right on top of the target the direction means nothing, so the present heading is kept and
    // the turn is zero.
    const float turn = WrapDegrees((distance > 1e-3f ? YawOf(to) : yaw) - yaw);

    float pitchTurn = 0.0f;
    if (FirstPersonCamera* camera = player->Camera()) {
        // Level while walking; at the point it is to work on when told to aim.
        const glm::vec3 d = aim ? aimPoint - camera->GetTransform().Position() : to;
        // `to` is flat, so without aiming this brings the camera back to level. The aim point
        // affects only the pitch; the heading follows the target.
        pitchTurn = PitchOf(d) - camera->Pitch();
    }
    Look(turn, pitchTurn);

    glm::vec2 stick(0.0f);
    if (distance > stopDistance) {
        // Walk once roughly facing the goal; run when it is far.
        if (std::abs(turn) < 35.0f) stick.y = 1.0f;
        const bool run = distance > 6.0f;
        if (run != input.GetKey(Key::LeftShift)) input.SetKey(Key::LeftShift, run);
        // A nonzero answer replaces the stick with a sidestep and a slight push ahead, even if the
        // view has not yet come round to the goal.
        const float aside = _stuck.Walk(_engine->GetTime().GameTime(), distance, stick.y > 0.0f);
        if (aside != 0.0f) stick = glm::vec2(aside, 0.3f);
    } else {
        if (input.GetKey(Key::LeftShift)) input.SetKey(Key::LeftShift, false);
        _stuck.Arrived();
    }
    if (input.MoveAxis() != stick) input.SetMove(stick);
}

void Hands::GoUse(Object& target, const glm::vec3& aimPoint) {
    FpsCharacter* player = FpsCharacter::LocalPlayer();
    glm::vec3 to = target.GetTransform().Position() - player->Position();
    to.y = 0.0f;
    Steer(target.GetTransform().Position(), UseDistance - 0.6f, true, aimPoint);
    // Walking stops at 1.7 but the key may be pressed from 2.9 inwards, so use can happen during
    // the approach.
    if (glm::length(to) > UseDistance + 0.6f) return;
    const auto* reach = player->GetComponent<Interactor>();
    const InteractiveObject* aimed = reach ? reach->Target() : nullptr;
    const double now = _engine->GetTime().GameTime();
    // Being near is not enough: the interactor must point at this very object, or E would act on a
    // neighbour. The one-second gap keeps repeated calls from pressing again at once.
    if (aimed && &aimed->GetObject() == &target && now >= _nextUseAt) {
        Tap(Key::E);
        _nextUseAt = now + 1.0;
        _lastUsed = &target;
    }
}

// Not listed among the taps, so the button stays down across frames until ReleaseTrigger.
void Hands::PullTrigger() {
    _engine->GetInput().SetKey(Key::Mouse0, true);
    _triggerDown = true;
}

void Hands::ReleaseTrigger() {
    _engine->GetInput().SetKey(Key::Mouse0, false);
    _triggerDown = false;
}

// A true answer uses up the turn, so ask once per click: true at 5.0, false at 5.05, true again at
// 5.12.
bool Hands::PanelClickDue() {
    const double now = _engine->GetTime().UnscaledTime();
    if (now < _nextClickAt) return false;
    _nextClickAt = now + 0.1;
    return true;
}

}  // namespace islands
