/*
 * Draws one slot of a quick-slot row from the item, selection and index it is given. Each setter
 * stores its value and calls Refresh, which rebuilds the colour and label from all the stored
 * state, so the setters may be called in any order.
 */
#include "platform/fps/QuickSlotItemView.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/fps/FpsItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

#include <fmt/format.h>

namespace islands {

void QuickSlotItemView::Describe(Fields& f) {
    f.Field("_background", _background);
    f.Field("_label", _label);
    f.Field("_normalColor", _normalColor);
    f.Field("_selectedColor", _selectedColor);
    f.Field("_spacing", _spacing);
}

void QuickSlotItemView::SetItem(FpsItem* item) {
    _item = item;
    Refresh();
}

FpsItem* QuickSlotItemView::Item() const {
    return _item.Get();
}

void QuickSlotItemView::SetSelected(bool selected) {
    _selected = selected;
    Refresh();
}

void QuickSlotItemView::SetSlotIndex(int index) {
    _slotIndex = index;
    // Only x follows the index, so slot 3 at the default spacing stands at 240, while the authored
    // y is kept. A view without a rect still updates its label.
    if (UiRect* rect = GetComponent<UiRect>())
        rect->SetAnchoredPosition(
            {_spacing * static_cast<float>(index), rect->AnchoredPosition().y});
    Refresh();
}

void QuickSlotItemView::Refresh() {
    if (_background) _background->SetColor(_selected ? _selectedColor : _normalColor);
    // The background and label are each optional, so a view may have either one alone.
    if (!_label) return;
    // The number row selects slots 0 to 9 with the keys 1 to 9, then 0.
    const int key = (_slotIndex + 1) % 10;
    // Read through the Ref on each refresh; an empty result leaves just the key on the label.
    const FpsItem* item = Item();
    _label->SetString(
        item ? fmt::format("{}\n{}", key,
                           GetEngine().Service<UiSystem>().GetText(item->PrintableName()))
             : fmt::format("{}", key));
}

ISLANDS_REGISTER_COMPONENT(QuickSlotItemView)

}  // namespace islands
