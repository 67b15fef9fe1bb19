/*
 * Spends first-aid kits from an inventory slot to heal the character. Update turns the key press
 * into UseAid, which checks health and stock, heals, takes one kit, stores the count and plays a
 * sound; AddAids raises the count instead. Both stop early when the inventory handler or its item
 * data is absent.
 */
#include "harvesting/FirstAidKitController.h"

#include "audio/SoundPlayer.h"
#include "harvesting/CharacterSoundController.h"
#include "harvesting/MyCharacter.h"
#include "inventory/InventoryHandler.h"
#include "inventory/InventoryItemData.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Saturating.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/fps/InputBindings.h"

namespace islands {

void FirstAidKitController::Describe(Fields& f) {
    f.Field("_inventoryHandler", _inventoryHandler);
    f.Operation("UseAid", [this] { UseAid(); });
    f.OperationInt("AddAids", [this](int n) { AddAids(n); });
}

CharacterHealth* FirstAidKitController::Health() {
    if (!_health) _health = GetComponent<CharacterHealth>();
    return _health;
}

void FirstAidKitController::UseAid() {
    CharacterHealth* health = Health();
    if (!health || !_inventoryHandler || !_inventoryHandler->ItemData()) return;
    // Checked before anything changes, so a press at full health does not cost a kit.
    if (health->CurrentHealth() >= health->MaxHealth() ||
        _inventoryHandler->ItemData()->Amount() <= 0)
        return;
    // Stays open to the end of the method, so the heal, the decrement and the save all happen
    // inside one batch.
    SettingsStore::Batch heal(GetEngine().GetSettings(), "heal");
    // The maximum covers the gap: at 30 of 100 only 70 is missing.
    health->AddHealth(health->MaxHealth());
    _inventoryHandler->Decrement();
    _inventoryHandler->SaveData();
    MyCharacter* character = MyCharacter::Instance();
    CharacterSoundController* sound = character ? character->Sound() : nullptr;
    if (sound && sound->AidUseSound) sound->AidUseSound->Play();
}

void FirstAidKitController::Update() {
    if (InputBindings::Current().GetKeyDown(GetEngine().GetInput(), InputBindings::Aid)) UseAid();
}

void FirstAidKitController::AddAids(int amount) {
    if (!_inventoryHandler || !_inventoryHandler->ItemData()) return;
    // SaturatingAdd holds the sum at the integer limit instead of letting it overflow.
    _inventoryHandler->SetAmount(SaturatingAdd(_inventoryHandler->ItemData()->Amount(), amount));
    _inventoryHandler->SaveData();
}

ISLANDS_REGISTER_COMPONENT(FirstAidKitController)

}  // namespace islands
