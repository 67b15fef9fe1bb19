/*
 * Turns number keys and the wheel into slot selection on the character's inventory. Update first
 * checks that there is a living character with an inventory and the input focus, then tries the
 * keys, and turns to the wheel if none was pressed.
 */
#include "platform/fps/QuickSlotInput.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/FpsInventory.h"
#include "platform/fps/InputFocus.h"

#include <array>

namespace islands {
namespace {

// The position in this array is the slot index, so Alpha0 comes last, for slot 9.
constexpr std::array<Key, 10> SlotKeys = {Key::Alpha1, Key::Alpha2, Key::Alpha3, Key::Alpha4,
                                          Key::Alpha5, Key::Alpha6, Key::Alpha7, Key::Alpha8,
                                          Key::Alpha9, Key::Alpha0};

}  // namespace

void QuickSlotInput::Describe(Fields& f) {
    f.Field("_scrollSelects", _scrollSelects);
    f.Field("_invertScroll", _invertScroll);
}

void QuickSlotInput::Awake() {
    _character = GetObject().GetComponentInParent<FpsCharacter>();
}

void QuickSlotInput::Update() {
    FpsInventory* inventory = _character ? _character->Inventory() : nullptr;
    if (!inventory || !_character->IsAlive()) return;
    Engine& engine = GetEngine();
    if (!engine.Service<InputFocus>().CharacterHasFocus()) return;
    const Input& input = engine.GetInput();
    // An inventory of 4 slots listens to keys 1 to 4; one of 12 still stops at the ten keys there
    // are.
    const int slots = std::min(inventory->SlotCount(), static_cast<int>(SlotKeys.size()));
    for (int slot = 0; slot < slots; ++slot) {
        if (input.GetKeyDown(SlotKeys[static_cast<std::size_t>(slot)])) {
            inventory->SelectSlot(slot);
            // If several keys go down in one frame, the lowest slot wins and the wheel is ignored.
            return;
        }
    }
    const float scroll = input.ScrollDelta().y;
    if (_scrollSelects && scroll != 0.0f) {
        const bool away = scroll > 0.0f;
        // Inverting flips the direction: scrolling away gives -1 normally and 1 when inverted.
        inventory->SelectNextHeld(away != _invertScroll ? -1 : 1);
    }
}

ISLANDS_REGISTER_COMPONENT(QuickSlotInput)

}  // namespace islands
