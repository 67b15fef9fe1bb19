/*
 * Fills one line of the loot block with an icon and a count, and plays the pickup sound as it
 * appears.
 */
#include "shop/LootItemUI.h"

#include "audio/SoundPlayer.h"
#include "harvesting/CharacterSoundController.h"
#include "harvesting/MyCharacter.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace islands {

void LootItemUI::Describe(Fields& f) {
    f.Field("_iconImage", _iconImage);
    f.Field("_countText", _countText);
}

void LootItemUI::Show(const Sprite* icon, int amount) {
    // LootBlockUI counts active lines to find the next free one, so the active state also marks
    // this line as taken.
    GetObject().SetActive(true);
    if (_iconImage) _iconImage->SetSprite(icon);
    // An amount of 5 reads "+5".
    if (_countText) _countText->SetString(fmt::format("+{}", amount));
    MyCharacter* character = MyCharacter::Instance();
    CharacterSoundController* sound = character ? character->Sound() : nullptr;
    // The sound belongs to the character; without one the line still appears, silently.
    if (sound && sound->LootItemSound) sound->LootItemSound->Play();
}

void LootItemUI::Hide() {
    GetObject().SetActive(false);
}

ISLANDS_REGISTER_COMPONENT(LootItemUI)

}  // namespace islands
