/*
 * Colours a sprite by an on/off state, looking up its renderer on first use.
 */
#include "economy/SpriteLight.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/render/SpriteRenderer.h"

namespace islands {

void SpriteLight::Describe(Fields& f) {
    f.Field("_onColor", _onColor);
    f.Field("_offColor", _offColor);
}

SpriteRenderer* SpriteLight::Rend() {
    if (!_rend) _rend = GetComponent<SpriteRenderer>();
    return _rend;
}

void SpriteLight::SetLight(bool isOn) {
    // Recorded even when there is no renderer, so IsOn reports the last requested state regardless
    // of what is drawn.
    _isOn = isOn;
    if (SpriteRenderer* rend = Rend()) rend->SetColor(isOn ? _onColor : _offColor);
}

ISLANDS_REGISTER_COMPONENT(SpriteLight)

}  // namespace islands
