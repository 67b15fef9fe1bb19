/*
 * Animates one piece of a broken source: thrown by an explosion, drawn to a target, then hidden
 * until it is put back. SaveDefaultTransform has to run before the piece is first moved, since
 * ResetToDefault restores what it stored. Collect runs as a routine across frames, and both it and
 * ResetToDefault stop earlier routines first, so two never move the piece at once.
 */
#include "harvesting/MaterialSourcePartView.h"

#include "audio/SoundPlayer.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"

#include <algorithm>

namespace islands {

void MaterialSourcePartView::Describe(Fields& f) {
    f.Field("_collectSound", _collectSound);
}

Rigidbody* MaterialSourcePartView::Rig() {
    if (!_rig) _rig = GetComponent<Rigidbody>();
    return _rig;
}

Collider* MaterialSourcePartView::MainCollider() {
    if (!_collider) _collider = GetComponent<Collider>();
    return _collider;
}

Renderer* MaterialSourcePartView::Rend() {
    if (!_rend) _rend = GetComponent<Renderer>();
    return _rend;
}

void MaterialSourcePartView::SaveDefaultTransform() {
    const Transform& t = GetTransform();
    _defaultPosition = t.LocalPosition();
    _defaultRotation = t.LocalRotation();
    _defaultScale = t.LocalScale();
    _defaultTag = GetObject().Tag();
    _defaultLayer = GetObject().Layer();
    // A negative result from the layer lookup becomes layer 0.
    _effectsLayer = std::max(0, GetEngine().GetLayers().NameToLayer(EffectsLayerName));
    if (_collectSound) _defaultPitch = _collectSound->Pitch();
}

void MaterialSourcePartView::AddExplosionForce(float force, const glm::vec3& origin, float radius) {
    // Without its own tag the piece no longer passes InputVacuum's test for the default resource
    // tag.
    GetObject().SetTag("Untagged");
    GetObject().SetLayer(_effectsLayer);
    if (Collider* c = MainCollider()) c->Rebuild();
    if (Rigidbody* rig = Rig()) {
        // A kinematic body does not respond to forces, so this has to come before the push.
        rig->SetIsKinematic(false);
        rig->AddExplosionForce(force, origin, radius, 0.0f);
    }
}

void MaterialSourcePartView::Collect(float delay, float animTime, Transform* target) {
    StopAllRoutines();
    // Passed as a reference to the object so that the routine can notice between frames that the
    // target is gone.
    StartRoutine(CollectAnimRoutine(delay, animTime, target ? &target->GetObject() : nullptr));
}

Routine MaterialSourcePartView::CollectAnimRoutine(float delay, float animTime,
                                                   Ref<Object> target) {
    co_await Wait::Seconds(delay);
    if (Collider* c = MainCollider()) c->SetEnabled(false);
    if (Rigidbody* rig = Rig()) rig->SetIsKinematic(true);
    Transform& t = GetTransform();
    // Read after the delay, so the flight starts where the explosion left the piece.
    const glm::vec3 start = t.Position();
    float timer = animTime;
    while (timer > 0.0f) {
        co_await Wait::EndOfFrame();
        if (!target) {
            if (Renderer* r = Rend()) r->SetEnabled(false);
            co_return;
        }
        // With animTime 1 and 0.25 left, k is 0.75 and the scale 0.475 of the default. An animTime
        // of 0 skips the loop, so the division never sees it.
        const float k = std::clamp(1.0f - timer / animTime, 0.0f, 1.0f);
        t.SetPosition(glm::mix(start, target->GetTransform().Position(), k));
        // Both scales point the same way, so this shrinks the length linearly to 30%.
        t.SetLocalScale(glm::mix(_defaultScale, 0.3f * _defaultScale, k));
        timer -= GetEngine().GetTime().DeltaTime();
    }
    if (Renderer* r = Rend()) r->SetEnabled(false);
    PlayCollectSound();
}

void MaterialSourcePartView::PlayCollectSound() {
    if (!_collectSound) return;
    // Starts from the saved pitch, so the random shifts do not add up over repeated plays.
    _collectSound->SetPitch(_defaultPitch * GetEngine().GetRandom().Range(1.0f - SoundPitchRange,
                                                                          1.0f + SoundPitchRange));
    _collectSound->Play();
}

void MaterialSourcePartView::ResetToDefault() {
    // A collect routine left running would go on moving the piece and hide it again.
    StopAllRoutines();
    Transform& t = GetTransform();
    t.SetLocalPosition(_defaultPosition);
    t.SetLocalRotation(_defaultRotation);
    t.SetLocalScale(_defaultScale);
    GetObject().SetTag(_defaultTag);
    GetObject().SetLayer(_defaultLayer);
    if (Collider* c = MainCollider()) {
        c->SetEnabled(true);
        c->Rebuild();
    }
    if (Rigidbody* rig = Rig()) rig->SetIsKinematic(true);
    if (Renderer* r = Rend()) r->SetEnabled(true);
    if (_collectSound) _collectSound->SetPitch(_defaultPitch);
}

ISLANDS_REGISTER_COMPONENT(MaterialSourcePartView)

}  // namespace islands
