#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>

namespace islands {

class FpsItem;
class Image;
class Text;

/// One quick slot on a HUD: the key that selects it and the item in it (or none), its
/// background coloured by whether it is the selected slot. Views of a row stand `_spacing`
/// canvas units apart, by slot index.
class QuickSlotItemView final : public Component {
public:
    void Describe(Fields& f) override;

    void SetItem(FpsItem* item);
    FpsItem* Item() const;
    void SetSelected(bool selected);
    bool IsSelected() const { return _selected; }
    void SetSlotIndex(int index);
    int SlotIndex() const { return _slotIndex; }

private:
    void Refresh();

    Image* _background = nullptr;
    Text* _label = nullptr;
    glm::vec4 _normalColor{0.2f, 0.2f, 0.25f, 0.85f};
    glm::vec4 _selectedColor{0.95f, 0.75f, 0.2f, 0.95f};
    float _spacing = 80.0f;
    Ref<FpsItem> _item;
    bool _selected = false;
    int _slotIndex = 0;
};

}  // namespace islands
