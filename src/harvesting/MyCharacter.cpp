/*
 * Gives other code one place to reach the components on the player's object, and turns game-wide
 * events into calls on them. Awake registers the character and subscribes to the receiver and aid
 * button events; each handler asks at event time whether this character is still the instance,
 * then passes the event to the matching component. A missing component makes the event do nothing.
 */
#include "harvesting/MyCharacter.h"

#include "economy/Receiver.h"
#include "economy/ResourceTransferAnimator.h"
#include "harvesting/CharacterSoundController.h"
#include "harvesting/FirstAidKitController.h"
#include "harvesting/PowerupController.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "ui/ManagerUI.h"

namespace islands {

void MyCharacter::Describe(Fields& f) {
    f.Field("_dialogueSelector", _dialogueSelector);
}

void MyCharacter::Awake() {
    Register();
    // For the scene's life, answered only by the character that holds the instance.
    Receiver::TakenFromPlayerEvent().Subscribe(
        LifeToken(), [this](ResourceType material, int count, Transform& entryPoint) {
            if (!IsInstance()) return;
            if (ResourceTransferAnimator* animator = PlayerTransferAnimator())
                animator->TransferResource(material, count, entryPoint);
        });
    Receiver::EnoughResourcesEvent().Subscribe(LifeToken(), [this] {
        if (!IsInstance()) return;
        if (CharacterSoundController* sound = Sound()) sound->OnEnoughResourcesForReceiver();
    });
    ManagerUI::AidButtonEvent().Subscribe(LifeToken(), [this] {
        if (!IsInstance()) return;
        if (FirstAidKitController* aid = Aid()) aid->UseAid();
    });
}

// Looked up on first use and kept. A failed lookup is not remembered, so a component added later
// is still found; callers must expect null. The three getters below work the same way.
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
