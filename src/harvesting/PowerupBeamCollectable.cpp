/*
 * Turns a pickup touched by the player into one more beam charge. OnTriggerEnter starts a flight
 * to the player, and the flight's end event, subscribed in Start, leads to OnCollected, which
 * writes the unlock flag and the count to PlayerData. Without a flight component the charge is
 * given at once.
 */
#include "harvesting/PowerupBeamCollectable.h"

#include "core/PlayerData.h"
#include "economy/ResourceTransferAnimView.h"
#include "harvesting/MyCharacter.h"
#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Saturating.h"
#include "platform/dialogue/DialogueSystemTrigger.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/settings/SettingsStore.h"

namespace islands {

void PowerupBeamCollectable::Describe(Fields& f) {
    f.Field("_flightTime", _flightTime);
    f.Operation("OnUsed", [this] { OnUsed(); });
}

ResourceTransferAnimView* PowerupBeamCollectable::TransferAnim() {
    if (!_transferAnim) _transferAnim = GetComponent<ResourceTransferAnimView>();
    return _transferAnim;
}

DialogueSystemTrigger* PowerupBeamCollectable::DialogueTrigger() {
    if (!_dialogueTrigger) _dialogueTrigger = GetComponent<DialogueSystemTrigger>();
    return _dialogueTrigger;
}

// Without a local player the trigger is still fired, with null as the actor.
void PowerupBeamCollectable::FireDialogue() {
    FpsCharacter* player = FpsCharacter::LocalPlayer();
    if (DialogueSystemTrigger* trigger = DialogueTrigger())
        trigger->Fire(player ? &player->GetObject() : nullptr);
}

void PowerupBeamCollectable::Update() {
    if (!GetEngine().GetInput().GetKeyDown(Key::I)) return;
    FireDialogue();
    Log::Info("use");
}

void PowerupBeamCollectable::Start() {
    if (ResourceTransferAnimView* anim = TransferAnim()) {
        anim->TransferEndEvent.Subscribe(LifeToken(), [this] { OnCollected(); });
    }
}

void PowerupBeamCollectable::OnTriggerEnter(Object& other) {
    // _flying is not set back to false, so once a flight has begun, further contacts are ignored
    // and cannot start a second one.
    if (_flying || !other.CompareTag("Player")) return;
    ResourceTransferAnimView* anim = TransferAnim();
    if (!anim) {
        OnCollected();
        return;
    }
    // Set before the flight begins, so the guard above already holds while FinalAnim runs.
    _flying = true;
    // The flight starts from where the pickup lies; it can no longer be walked into.
    if (Collider* volume = GetComponent<Collider>()) volume->SetEnabled(false);
    anim->FinalAnim(other.GetTransform(), _flightTime);
}

void PowerupBeamCollectable::OnCollected() {
    // The flag must be read before it is set below; the other way round, the first pickup would
    // not start its conversation.
    if (!PlayerData::IsPowerupBeamActive()) FireDialogue();
    SettingsStore::Batch charge(GetEngine().GetSettings(), "beam");
    PlayerData::SetIsPowerupBeamActive(true);
    PlayerData::SetPowerupBeamCount(SaturatingAdd(PlayerData::PowerupBeamCount(), 1));
}

// Only writes a log line; the charge is not touched.
void PowerupBeamCollectable::OnUsed() {
    Log::Info("Callback used");
}

ISLANDS_REGISTER_COMPONENT(PowerupBeamCollectable)

}  // namespace islands
