/*
 * Sets the renderer's texture offset from total game time while enabled and returns it to zero
 * when disabled. No offset is accumulated, so objects with equal speeds scroll in step.
 */
#include "scene/ScrollTexture.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace islands {

void ScrollTexture::Describe(Fields& f) {
    f.Field("ScrollX", ScrollX);
    f.Field("ScrollY", ScrollY);
}

Renderer* ScrollTexture::Rend() {
    // A failed lookup is not remembered, so the next call tries again.
    if (!_rend) _rend = GetComponent<Renderer>();
    return _rend;
}

void ScrollTexture::OnEnable() {
    _mat = Rend() != nullptr;
}

void ScrollTexture::Update() {
    if (!_mat) return;
    const float t = static_cast<float>(GetEngine().GetTime().GameTime());
    // At 10 s of game time a speed of 0.5 gives an offset of 5.
    Rend()->SetTextureOffset({t * ScrollX, t * ScrollY});
}

void ScrollTexture::OnDisable() {
    if (_mat && Rend()) Rend()->SetTextureOffset({0.0f, 0.0f});
    _mat = false;
}

ISLANDS_REGISTER_COMPONENT(ScrollTexture)

}  // namespace islands
