#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <vector>

namespace islands {

class FpsCharacter;
class FpsInventory;
class FpsItem;
class Object;
class QuickSlotItemView;
class Template;

/// The touch weapon bar: one slot view per quick slot of the player character's inventory,
/// each showing its item, the selected one highlighted. The row is built from a prototype
/// view (slot 0) and copies of its template, and rebuilt when the character changes.
class HudMobileInventory final : public Component {
public:
    FpsInventory* inventory() const;

    void OnPlayerCharacterChanged(FpsCharacter* character);
    bool InitialiseSlots();
    void ClearContents();
    void SetSlotItem(int slot, FpsItem* item);
    void OnSlotItemChanged(int slot, FpsItem* item) { SetSlotItem(slot, item); }
    void OnSelectionChanged(int slot, FpsItem* item) { OnSelectSlot(item ? slot : -1); }
    void OnSelectSlot(int index);

    const std::vector<QuickSlotItemView*>& Slots() const { return m_Slots; }
    int SelectedIndex() const { return m_SelectedIndex; }

    void Describe(Fields& f) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Detach();
    QuickSlotItemView* MakeCopy(int index);

    QuickSlotItemView* m_ItemPrototype = nullptr;
    // What the copies are made from: the prototype is placed from the same template.
    const Template* _slotTemplate = nullptr;
    Object* m_EndPadding = nullptr;
    std::vector<QuickSlotItemView*> m_Slots;
    int m_SelectedIndex = -1;
    Ref<FpsInventory> _inventory;
    ScopedSubscription _characterChanged;
    ScopedSubscription _slotItemChanged;
    ScopedSubscription _selectionChanged;
};

}  // namespace islands
