#include "harvesting/MyCharacter.h"

#include "economy/ResourceTransferAnimator.h"
#include "harvesting/CharacterSoundController.h"
#include "harvesting/FirstAidKitController.h"
#include "harvesting/PowerupController.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"

namespace islands {

void MyCharacter::Describe(Fields& f) {
    f.Field("_dialogueSelector", _dialogueSelector);
}

void MyCharacter::Awake() {
    Register();
}

CharacterSoundController* MyCharacter::Sound() {
    if (!_sound) _sound = GetComponent<CharacterSoundController>();
    return _sound;
}

FirstAidKitController* MyCharacter::Aid() {
    if (!_aid) _aid = GetComponent<FirstAidKitController>();
    return _aid;
}

PowerupController* MyCharacter::Powerups() {
    if (!_powerups) _powerups = GetComponent<PowerupController>();
    return _powerups;
}

// The transfer animator joins the character with the flying resource pieces.
ResourceTransferAnimator* MyCharacter::PlayerTransferAnimator() {
    if (!_transferAnim) _transferAnim = GetComponent<ResourceTransferAnimator>();
    return _transferAnim;
}

ISLANDS_REGISTER_COMPONENT(MyCharacter)

}  // namespace islands
