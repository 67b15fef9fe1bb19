/*
 * Keeps a row of slot views in step with the quick slots of the local player's inventory. A change
 * of character runs through OnPlayerCharacterChanged, which lets go of the old inventory, fits the
 * number of views to the new one, subscribes to its events and then copies in its present items
 * and selection. After that the inventory's events drive SetSlotItem and OnSelectSlot. Views are
 * kept between characters where the count allows, and an entry in m_Slots may be null if its copy
 * failed.
 */
#include "inventory/HudMobileInventory.h"

#include "platform/base/Log.h"
#include "platform/content/Content.h"
#include "platform/content/Fields.h"
#include "platform/content/Template.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/FpsInventory.h"
#include "platform/fps/FpsItem.h"
#include "platform/fps/QuickSlotItemView.h"

#include <algorithm>

namespace islands {

void HudMobileInventory::Describe(Fields& f) {
    f.Field("m_ItemPrototype", m_ItemPrototype);
    f.Field("_slotTemplate", _slotTemplate);
    f.Field("m_EndPadding", m_EndPadding);
}

void HudMobileInventory::Awake() {
    if (!m_ItemPrototype)
        m_ItemPrototype = GetObject().GetComponentInChildren<QuickSlotItemView>(true);
    _characterChanged = FpsCharacter::LocalPlayerChangedEvent().SubscribeScoped(
        LifeToken(), [this](FpsCharacter* character) { OnPlayerCharacterChanged(character); });
}

void HudMobileInventory::Start() {
    if (!m_ItemPrototype) {
        Log::Error("Inventory HUD has no slot prototype set up.");
        return;
    }
    // The event subscribed to in Awake tells only of later changes, so a character that is already
    // there is picked up here. Running this twice for the same character is harmless, since it
    // detaches first.
    OnPlayerCharacterChanged(FpsCharacter::LocalPlayer());
}

void HudMobileInventory::OnDestroy() {
    _characterChanged.Reset();
    _slotItemChanged.Reset();
    _selectionChanged.Reset();
}

FpsInventory* HudMobileInventory::inventory() const {
    return _inventory.Get();
}

// Subscriptions go first, so the old inventory can't write into views that are being cleared.
void HudMobileInventory::Detach() {
    _slotItemChanged.Reset();
    _selectionChanged.Reset();
    // Also when the inventory went first (its character destroyed): its items are gone too.
    ClearContents();
    _inventory = nullptr;
}

void HudMobileInventory::OnPlayerCharacterChanged(FpsCharacter* character) {
    Detach();
    FpsInventory* next = character ? character->Inventory() : nullptr;
    if (!next) return;
    _inventory = next;
    // The views must exist before items are set, because SetSlotItem drops any slot outside
    // m_Slots.
    if (!InitialiseSlots()) {
        _inventory = nullptr;
        return;
    }
    _slotItemChanged = next->SlotItemChangedEvent.SubscribeScoped(
        LifeToken(), [this](int slot, FpsItem* item) { OnSlotItemChanged(slot, item); });
    _selectionChanged = next->SlotChangedEvent.SubscribeScoped(
        LifeToken(), [this](int slot, FpsItem* item) { OnSelectionChanged(slot, item); });
    for (int s = 0; s < next->SlotCount(); ++s) SetSlotItem(s, next->SlotItem(s));
    const FpsItem* selected = next->SelectedItem();
    // -1 stands for no selection.
    OnSelectSlot(selected ? selected->QuickSlot() : -1);
}

QuickSlotItemView* HudMobileInventory::MakeCopy(int index) {
    Content* content = Content::Current();
    if (!_slotTemplate || !content) {
        Log::Error("Inventory HUD: no template to copy slot {} from.", index);
        return nullptr;
    }
    Object* copy = content->Instantiate(*_slotTemplate, m_ItemPrototype->GetObject().Parent());
    QuickSlotItemView* view = copy ? copy->GetComponent<QuickSlotItemView>() : nullptr;
    if (!view) {
        Log::Error("Inventory HUD: the slot template has no QuickSlotItemView.");
        if (copy) GetEngine().DestroyImmediate(copy);
        return nullptr;
    }
    // Trailing digits of the prototype's name are replaced by the index: "Slot0" gives "Slot3" for
    // index 3. A name made only of digits leaves just the index, as npos + 1 wraps to 0.
    copy->SetName(m_ItemPrototype->GetObject().Name().substr(
                      0, m_ItemPrototype->GetObject().Name().find_last_not_of("0123456789") + 1) +
                  std::to_string(index));
    view->SetSlotIndex(index);
    return view;
}

// Fits m_Slots to the inventory's slot count and fails only without a prototype. Going from 3
// slots to 5 keeps the first three and copies 3 and 4; going from 5 to 3 destroys 3 and 4.
bool HudMobileInventory::InitialiseSlots() {
    if (!m_ItemPrototype) return false;
    FpsInventory* inv = inventory();
    const int n = inv ? std::max(0, inv->SlotCount()) : 0;
    const int m = static_cast<int>(m_Slots.size());
    if (m != n) {
        std::vector<QuickSlotItemView*> slots(static_cast<std::size_t>(n), nullptr);
        if (n > 0) {
            slots[0] = m_ItemPrototype;
            m_ItemPrototype->SetSlotIndex(0);
        }
        // The loops start at 1 because slot 0 is the prototype itself, which must never be
        // destroyed: later copies take their parent and name from it, even after a count of 0.
        for (int i = 1; i < std::min(n, m); ++i)
            slots[static_cast<std::size_t>(i)] = m_Slots[static_cast<std::size_t>(i)];
        for (int i = std::max(1, m); i < n; ++i) slots[static_cast<std::size_t>(i)] = MakeCopy(i);
        for (int i = std::max(1, n); i < m; ++i) {
            if (QuickSlotItemView* old = m_Slots[static_cast<std::size_t>(i)])
                GetEngine().Destroy(&old->GetObject());
        }
        m_Slots = std::move(slots);
        if (m_SelectedIndex >= n) m_SelectedIndex = -1;
    }
    // New copies join the same parent, so the padding is moved behind them again.
    if (m_EndPadding) m_EndPadding->SetAsLastSibling();
    return true;
}

// Empties the views but keeps them for the next inventory. Resetting the index to -1 matters too:
// OnSelectSlot ignores an unchanged index, so a new character with the same slot selected would
// otherwise get no highlight.
void HudMobileInventory::ClearContents() {
    for (QuickSlotItemView* view : m_Slots) {
        if (!view) continue;
        view->SetItem(nullptr);
        view->SetSelected(false);
    }
    m_SelectedIndex = -1;
}

void HudMobileInventory::SetSlotItem(int slot, FpsItem* item) {
    if (slot < 0 || slot >= static_cast<int>(m_Slots.size())) return;
    if (QuickSlotItemView* view = m_Slots[static_cast<std::size_t>(slot)]) view->SetItem(item);
}

void HudMobileInventory::OnSelectSlot(int index) {
    if (index == m_SelectedIndex) return;
    // Gives null for an index outside the row, so -1 simply removes the old highlight without
    // setting another.
    auto view = [this](int i) -> QuickSlotItemView* {
        return i >= 0 && i < static_cast<int>(m_Slots.size()) ? m_Slots[static_cast<std::size_t>(i)]
                                                              : nullptr;
    };
    if (QuickSlotItemView* old = view(m_SelectedIndex)) old->SetSelected(false);
    m_SelectedIndex = index;
    if (QuickSlotItemView* next = view(index)) next->SetSelected(true);
}

ISLANDS_REGISTER_COMPONENT(HudMobileInventory)

}  // namespace islands
