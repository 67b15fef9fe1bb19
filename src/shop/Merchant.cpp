/*
 * Sends the player who uses a merchant either into its conversation or straight to the shop. A
 * stored flag per index decides which: OnInteractableUsed reads it, and OnDialogueEnd sets it and
 * opens the shop. The dialogue trigger is enabled only between those two calls.
 */
#include "shop/Merchant.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/dialogue/DialogueSystemTrigger.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/InteractiveObject.h"
#include "platform/settings/SettingsStore.h"
#include "ui/ManagerUI.h"

#include <string>

namespace islands {

namespace {
std::string StoredKey(int index) {
    // Index 2 gives "Merchant_2"; merchants with the same index share one flag, so hearing one
    // counts for both.
    return "Merchant_" + std::to_string(index);
}
}  // namespace

bool Merchant::IsUsed(int index) {
    return Engine::Current().GetSettings().GetBool(StoredKey(index));
}

void Merchant::SetUsed(int index) {
    SettingsStore& settings = Engine::Current().GetSettings();
    settings.SetInt(StoredKey(index), 1);
    settings.Save("story flag");
}

void Merchant::DeleteData(int index) {
    // Forgets that the conversation was heard, so the next use plays it again.
    Engine::Current().GetSettings().DeleteKey(StoredKey(index));
}

void Merchant::Describe(Fields& f) {
    f.Field("_index", _index);
    f.Operation("OnDialogueEnd", [this] { OnDialogueEnd(); });
    f.Operation("DeletePlayerData", [this] { DeletePlayerData(); });
}

DialogueSystemTrigger* Merchant::DialogueUsable() {
    if (!_dialogueUsable) _dialogueUsable = GetComponent<DialogueSystemTrigger>();
    return _dialogueUsable;
}

InteractiveObject* Merchant::IntObject() {
    if (!_intObject) _intObject = GetComponent<InteractiveObject>();
    return _intObject;
}

void Merchant::Start() {
    // The conversation starts only through the merchant, never by itself.
    if (DialogueSystemTrigger* trigger = DialogueUsable()) trigger->SetEnabled(false);
    if (InteractiveObject* object = IntObject()) {
        _used = object->UsedEvent.SubscribeScoped(
            LifeToken(), [this](FpsCharacter& character) { OnInteractableUsed(character); });
    }
}

void Merchant::OnInteractableUsed(FpsCharacter& character) {
    // Read from the settings at each use, so a flag set or deleted during play counts from the
    // next use on.
    if (IsUsed(_index)) {
        if (ManagerUI* ui = ManagerUI::Instance()) ui->ShowShop(true);
        return;
    }
    if (DialogueSystemTrigger* trigger = DialogueUsable()) {
        // Start left the trigger disabled, so it is enabled before it is fired.
        trigger->SetEnabled(true);
        trigger->Fire(&character.GetObject());
    }
}

void Merchant::OnDialogueEnd() {
    // Only the end of the conversation sets the flag; one broken off before that is played again
    // at the next use.
    SetUsed(_index);
    if (DialogueSystemTrigger* trigger = DialogueUsable()) trigger->SetEnabled(false);
    if (ManagerUI* ui = ManagerUI::Instance()) ui->ShowShop(true);
}

ISLANDS_REGISTER_COMPONENT(Merchant)

}  // namespace islands
