/*
 * Lets content show or hide the chest counter through a named operation that switches the whole
 * object, not just its text.
 */
#include "shop/ChestsIndicator.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace islands {

void ChestsIndicator::Describe(Fields& f) {
    f.Field("_countText", _countText);
    f.OperationBool("SetEnable", [this](bool enable) { SetEnable(enable); });
}

void ChestsIndicator::SetEnable(bool enable) {
    GetObject().SetActive(enable);
}

ISLANDS_REGISTER_COMPONENT(ChestsIndicator)

}  // namespace islands
