/*
 * Drives one fill bar for code and for content: one call switches the component's whole object on
 * or off, the other sets the image's fill.
 */
#include "ui/FantomHealthBlock.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"

namespace islands {

void FantomHealthBlock::Describe(Fields& f) {
    f.Field("_healthFillImage", _healthFillImage);
    f.OperationBool("Enable", [this](bool on) { Enable(on); });
    f.OperationFloat("UpdateHealth", [this](float fill) { UpdateHealth(fill); });
}

void FantomHealthBlock::Enable(bool enable) {
    GetObject().SetActive(enable);
}

void FantomHealthBlock::UpdateHealth(float fillAmount) {
    // The value goes on unclamped, and a bar with no image ignores it.
    if (_healthFillImage) _healthFillImage->SetFillAmount(fillAmount);
}

ISLANDS_REGISTER_COMPONENT(FantomHealthBlock)

}  // namespace islands
