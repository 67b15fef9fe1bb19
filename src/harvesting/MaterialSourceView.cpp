/*
 * Swaps a material source between its whole and broken looks. Awake records the rest rotation and
 * the pieces' poses, so it has to run before a hit, death or respawn. OnHit switches on a wobble
 * that Update carries from one random tilt to the next until OnReleased. OnDeath hides the whole
 * model and hands the pieces to their own flight; OnRespawn undoes this and grows the model up
 * from zero height.
 */
#include "harvesting/MaterialSourceView.h"

#include "economy/ResourceTransferAnimator.h"
#include "harvesting/MaterialSourcePartView.h"
#include "harvesting/MyCharacter.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"

#include <algorithm>

namespace islands {

void MaterialSourceView::Describe(Fields& f) {
    f.Field("_mainCollider", _mainCollider);
    f.Field("_viewCollider", _viewCollider);
    f.Field("_renderer", _renderer);
    f.Field("_destroyedView", _destroyedView);
    f.Field("_destroyedParts", _destroyedParts);
    f.Field("_partsExplosionForce", _partsExplosionForce);
    f.Field("_partsExplosionRadius", _partsExplosionRadius);
    f.Field("_respawnAnimEase", _respawnAnimEase);
    f.Field("_respawnAnimTime", _respawnAnimTime);
    f.Field("_highlightedAnimRange", _highlightedAnimRange);
    f.Field("_highlightedAnimPeriodSec", _highlightedAnimPeriodSec);
}

void MaterialSourceView::Awake() {
    _defaultRotation = GetTransform().Rotation();
    for (MaterialSourcePartView* part : _destroyedParts) {
        if (part) part->SaveDefaultTransform();
    }
    if (_destroyedView) _destroyedView->SetActive(false);
}

// Gives null when there is no character, no transfer animator on it or no receiver point; OnDeath
// passes that null on to the pieces.
Transform* MaterialSourceView::CollectAnimTarget() const {
    MyCharacter* character = MyCharacter::Instance();
    ResourceTransferAnimator* animator = character ? character->PlayerTransferAnimator() : nullptr;
    return animator ? animator->ReceiverPoint() : nullptr;
}

void MaterialSourceView::OnHit() {
    _isHighlighted = true;
    ResetHighlightAnimationTarget();
}

void MaterialSourceView::OnReleased() {
    _isHighlighted = false;
    GetTransform().SetRotation(_defaultRotation);
}

// Starts a new swing from the current rotation. The tilt, in degrees within plus or minus
// _highlightedAnimRange, is applied to _defaultRotation and not to the current rotation, so
// successive swings do not add up.
void MaterialSourceView::ResetHighlightAnimationTarget() {
    _lastRotation = GetTransform().Rotation();
    const float angle =
        GetEngine().GetRandom().Range(-_highlightedAnimRange, _highlightedAnimRange);
    const FpsCharacter* player = FpsCharacter::LocalPlayer();
    const glm::vec3 axis = player ? player->GetTransform().Forward() : glm::vec3(0, 0, 1);
    _animRotationTarget =
        _defaultRotation * glm::angleAxis(glm::radians(angle), glm::normalize(axis));
}

void MaterialSourceView::Update() {
    if (!_isHighlighted) return;
    _animTimer -= GetEngine().GetTime().DeltaTime();
    // Progress of the swing: with a period of 0.1 s and 0.025 s left, t is 0.75. The clamp holds t
    // at 1 when the timer has dropped below zero, and a zero period skips the division.
    const float t = _highlightedAnimPeriodSec > 0.0f
                        ? std::clamp(1.0f - _animTimer / _highlightedAnimPeriodSec, 0.0f, 1.0f)
                        : 1.0f;
    // glm::lerp mixes the components and needs t within 0 to 1; its result is not of unit length,
    // hence the normalize.
    GetTransform().SetRotation(glm::normalize(glm::lerp(_lastRotation, _animRotationTarget, t)));
    if (_animTimer <= 0.0f) {
        _animTimer = _highlightedAnimPeriodSec;
        ResetHighlightAnimationTarget();
    }
}

void MaterialSourceView::OnDeath(float collectDelay, float animTime) {
    if (_mainCollider) _mainCollider->SetEnabled(false);
    if (_viewCollider) _viewCollider->SetEnabled(false);
    if (_renderer) _renderer->SetEnabled(false);
    if (_destroyedView) _destroyedView->SetActive(true);
    const float n = static_cast<float>(_destroyedParts.size());
    float delay = collectDelay * 1.5f;
    Transform* target = CollectAnimTarget();
    const glm::vec3 origin = GetTransform().Position();
    for (MaterialSourcePartView* part : _destroyedParts) {
        if (!part) continue;
        part->AddExplosionForce(_partsExplosionForce, origin, _partsExplosionRadius);
        delay -= collectDelay * 0.5f / n;
        part->Collect(delay, animTime, target);
    }
}

void MaterialSourceView::OnRespawn() {
    if (_mainCollider) _mainCollider->SetEnabled(true);
    if (_viewCollider) _viewCollider->SetEnabled(true);
    if (_renderer) _renderer->SetEnabled(true);
    if (_destroyedView) _destroyedView->SetActive(false);
    for (MaterialSourcePartView* part : _destroyedParts) {
        if (part) part->ResetToDefault();
    }
    // A regrowth still under way must end first, or two routines would write the scale at once.
    StopAllRoutines();
    StartRoutine(RespawnAnimRoutine());
}

Routine MaterialSourceView::RespawnAnimRoutine() {
    float timer = _respawnAnimTime;
    Transform& t = GetTransform();
    glm::vec3 scale = t.LocalScale();
    // The full height has to be read before the scale is flattened, as each frame's height is a
    // share of it.
    const float height = scale.y;
    scale.y = 0.0f;
    t.SetLocalScale(scale);
    while (timer > 0.0f) {
        co_await Wait::EndOfFrame();
        timer -= GetEngine().GetTime().DeltaTime();
        const float k = _respawnAnimEase.Evaluate(
            _respawnAnimTime > 0.0f ? 1.0f - timer / _respawnAnimTime : 1.0f);
        // The scale is read anew each frame and only y is replaced, so changes made to x and z
        // meanwhile are kept.
        glm::vec3 s = t.LocalScale();
        s.y = height * k;  // unclamped: the curve may overshoot
        t.SetLocalScale(s);
    }
}

ISLANDS_REGISTER_COMPONENT(MaterialSourceView)

}  // namespace islands
