/*
 * Registers the image component and keeps its fill amount within 0..1, whether it comes from
 * content, code or a named operation.
 */
#include "platform/ui/Image.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <cmath>

namespace islands {

void Image::Describe(Fields& f) {
    f.Field("_sprite", _sprite);
    f.Field("_color", _color);
    f.Field("_fillMethod", _fillMethod);
    f.Field("_fillAmount", _fillAmount);
    // Field works on the member directly, so a value just read is passed through the setter to be
    // clamped.
    if (f.GetMode() == Fields::Mode::Read) SetFillAmount(_fillAmount);
    f.OperationFloat("SetFillAmount", [this](float amount) { SetFillAmount(amount); });
}

void Image::SetFillAmount(float amount) {
    _fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

ISLANDS_REGISTER_COMPONENT(Image)

}  // namespace islands
