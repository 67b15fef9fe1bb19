/*
 * Finds what the character aims at and lets the player use it. Each Update passes the result of
 * FindAimed to SetTarget, which sends the exit, enter and change notifications, and then checks
 * for a press of the use key. The target is held through a Ref that can come back empty, so it is
 * read again after steps that run handlers.
 */
#include "platform/fps/Interactor.h"

#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/fps/AimRay.h"
#include "platform/fps/FirstPersonCamera.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/InputBindings.h"
#include "platform/fps/InputFocus.h"
#include "platform/fps/InteractiveObject.h"
#include "platform/physics/Collider.h"

namespace islands {

void Interactor::Describe(Fields& f) {
    f.Field("_range", _range);
    f.Field("_hitLayers", _hitLayers);
    f.Field("_hitTriggers", _hitTriggers);
}

void Interactor::Awake() {
    _character = GetObject().GetComponentInParent<FpsCharacter>();
    if (!_character) {
        Log::Error("Interactor on '{}' is not on a character; it reaches nothing",
                   GetObject().Path());
    }
    // The negated test also catches a NaN range, which a plain comparison with zero would let
    // through.
    if (!(_range > 0.0f)) {
        Log::Error("Interactor on '{}': the range must be positive, using 2.5", GetObject().Path());
        _range = 2.5f;
    }
    // With no layers authored, the mask keeps its default of all layers.
    if (!_hitLayers.empty()) {
        _mask =
            AimRay::MaskOf(GetEngine(), _hitLayers, "Interactor on '" + GetObject().Path() + "'");
    }
}

InteractiveObject* Interactor::Target() const {
    return _target.Get();
}

InteractiveObject* Interactor::FindAimed() const {
    if (!_character || !_character->IsAlive()) return nullptr;
    if (!GetEngine().Service<InputFocus>().CharacterHasFocus()) return nullptr;
    const FirstPersonCamera* camera = _character->Camera();
    // A character without a camera aims from its own position along its own forward direction.
    const Transform& eye = camera ? camera->GetTransform() : _character->GetTransform();
    RaycastHit hit;
    const QueryTriggers triggers = _hitTriggers ? QueryTriggers::Collide : QueryTriggers::Ignore;
    if (!AimRay::Cast(GetEngine(), eye.Position(), eye.Forward(), _range, _mask, triggers,
                      &_character->GetObject(), hit)) {
        return nullptr;
    }
    InteractiveObject* aimed = hit.collider->GetObject().GetComponentInParent<InteractiveObject>();
    // A disabled object in front yields no target; the search does not go on to something behind
    // it.
    return aimed && aimed->IsActiveAndEnabled() ? aimed : nullptr;
}

void Interactor::SetTarget(InteractiveObject* target) {
    InteractiveObject* old = Target();
    // When the old target has been destroyed, both pointers are null although nothing was
    // announced. The flag tells this apart from having had no target, so the change event still
    // goes out and a tooltip can clear.
    if (target == old && (target || !_hadTarget)) return;
    // Stored before any event is raised, so handlers that ask for Target() see the new one.
    _target = target;
    _hadTarget = target != nullptr;
    if (old) old->CursorExit();
    // The exit handler may have destroyed or replaced the new target, so it is checked again
    // before it is told the cursor arrived.
    if (target && Target() == target) target->CursorEnter();
    TargetChangedEvent.Raise(Target());
}

void Interactor::Update() {
    SetTarget(FindAimed());
    InteractiveObject* target = Target();
    if (!target) return;
    Engine& engine = GetEngine();
    if (engine.Service<InputBindings>().GetKeyDown(engine.GetInput(), InputBindings::Use)) {
        target->Use(*_character);
    }
}

void Interactor::UseTarget() {
    InteractiveObject* target = Target();
    if (target && _character) target->Use(*_character);
}

void Interactor::OnDisable() {
    // Gives the target its exit event, which Update no longer would once the component is
    // disabled.
    SetTarget(nullptr);
}

ISLANDS_REGISTER_COMPONENT(Interactor)

}  // namespace islands
