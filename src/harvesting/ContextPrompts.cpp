/*
 * Rebuilds the list of on-screen hints every frame from the local player's gun, health, kits and
 * beam charges. LateUpdate collects the lines that apply, each built by ControlPrompt for the
 * device last used, then joins them into the text element. The list starts empty each time, so a
 * hint disappears in the first frame its condition fails.
 */
#include "harvesting/ContextPrompts.h"

#include "core/PlayerData.h"
#include "harvesting/MyCharacter.h"
#include "harvesting/PowerupController.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryItemData.h"
#include "inventory/InventoryManager.h"
#include "localization/LocalizationManager.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/fps/Firearm.h"
#include "platform/fps/FirearmInput.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/InputBindings.h"
#include "platform/ui/Text.h"
#include "ui/ControlPrompt.h"

namespace islands {

void ContextPrompts::Describe(Fields& f) {
    f.Field("_text", _text);
    f.Field("_reloadBelow", _reloadBelow, Fields::Range::NonNegative(1.0));
    f.Field("_aidBelow", _aidBelow, Fields::Range::NonNegative(1.0));
}

void ContextPrompts::LateUpdate() {
    _lines.clear();
    const InputDevice device = ControlPrompt::LastDevice();
    FpsCharacter* player = FpsCharacter::LocalPlayer();
    if (device != InputDevice::Touch && player && player->IsAlive()) {
        auto prompt = [&](std::string_view action, const char* name) {
            _lines.push_back(
                ControlPrompt::With(action, device, LocalizationManager::GetText(name)));
        };
        const FirearmInput* hands = player->GetComponent<FirearmInput>();
        const Firearm* gun = hands ? hands->Held() : nullptr;
        // A gun without a magazine, one already reloading or one that is full gets no hint. With
        // the default share of 0.34 a 30-round magazine has a limit of 10.2, so 10 rounds left
        // prompt and 11 do not.
        if (gun && gun->MagazineSize() > 0 && !gun->IsReloading() &&
            gun->Magazine() < gun->MagazineSize() &&
            gun->Magazine() <= _reloadBelow * static_cast<float>(gun->MagazineSize()) &&
            (gun->HasEndlessReserve() || gun->ReserveAmmo() > 0))
            prompt(InputBindings::Reload, "promptReload");
        const CharacterHealth* health = player->Health();
        const InventoryItemData* kits = InventoryManager::GetItemData(InventoryItem::AidKit);
        // Needs a kit in stock as well as low health: with a maximum of 100 and the default 0.6,
        // health of 59 prompts and 61 does not.
        if (health && kits && kits->Amount() > 0 &&
            health->CurrentHealth() < _aidBelow * health->MaxHealth())
            prompt(InputBindings::Aid, "promptAid");
        MyCharacter* character = MyCharacter::Instance();
        const PowerupController* powerups = character ? character->Powerups() : nullptr;
        if (PlayerData::PowerupBeamCount() > 0 && powerups && !powerups->IsRay())
            prompt(InputBindings::Beam, "promptBeam");
    }
    // Without a text element the lines are still built, so Lines() stays current.
    if (!_text) return;
    std::string shown;
    for (const std::string& line : _lines) {
        if (!shown.empty()) shown += '\n';
        shown += line;
    }
    _text->SetString(std::move(shown));
}

ISLANDS_REGISTER_COMPONENT(ContextPrompts)

}  // namespace islands
