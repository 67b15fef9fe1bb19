#include "platform/fps/Wieldable.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/FpsItem.h"

namespace islands {

void Wieldable::Select() {
    GetObject().SetActive(true);
    if (_selected) return;
    _selected = true;
    SelectedEvent.Raise();
}

void Wieldable::Deselect() {
    if (_selected) {
        _selected = false;
        DeselectedEvent.Raise();
    }
    // A listener may have destroyed the item; a destroying object stays as it is.
    if (!GetObject().IsDestroying()) GetObject().SetActive(false);
}

FpsCharacter* Wieldable::Wielder() const {
    return GetObject().GetComponentInParent<FpsCharacter>();
}

FpsItem* Wieldable::Item() const {
    return GetComponent<FpsItem>();
}

ISLANDS_REGISTER_COMPONENT(Wieldable)

}  // namespace islands
