/*
 * Swaps a prop's whole model for its pieces on the first hit and removes the object after a delay.
 * OnHit makes the swap and arms the timer, which Update leaves alone until then.
 */
#include "enemies/Destructable.h"

#include "enemies/PhysicParts.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"

namespace islands {

void Destructable::Describe(Fields& f) {
    f.Field("_destroyTime", _destroyTime);
    f.Field("_view", _view);
    f.Field("_partsHolder", _partsHolder);
    f.Operation("OnHit", [this] { OnHit(); });
}

PhysicParts* Destructable::Parts() {
    if (!_parts) _parts = GetComponent<PhysicParts>();
    return _parts;
}

Collider* Destructable::MainCollider() {
    if (!_coll) _coll = GetComponent<Collider>();
    return _coll;
}

void Destructable::OnHit() {
    // Further hits change nothing, so they neither restart the countdown nor explode the pieces
    // again.
    if (_isDestroyed) return;
    _isDestroyed = true;
    _timer = _destroyTime;
    if (Collider* c = MainCollider()) c->SetEnabled(false);
    if (_view) _view->SetActive(false);
    // The pieces are switched on before Explode, so the push acts on active objects.
    if (_partsHolder) _partsHolder->SetActive(true);
    if (PhysicParts* parts = Parts()) parts->Explode();
}

void Destructable::Update() {
    if (!_isDestroyed) return;
    _timer -= GetEngine().GetTime().DeltaTime();
    if (_timer > 0.0f) return;
    SetEnabled(false);  // once: the object goes at the end of this frame
    GetEngine().Destroy(&GetObject());
}

ISLANDS_REGISTER_COMPONENT(Destructable)

}  // namespace islands
