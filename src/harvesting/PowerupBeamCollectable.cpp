#include "harvesting/PowerupBeamCollectable.h"

#include "core/PlayerData.h"
#include "economy/ResourceTransferAnimView.h"
#include "harvesting/MyCharacter.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Saturating.h"
#include "platform/physics/Collider.h"

namespace islands {

void PowerupBeamCollectable::Describe(Fields& f) {
    f.Field("_flightTime", _flightTime);
    f.Operation("OnUsed", [this] { OnUsed(); });
}

ResourceTransferAnimView* PowerupBeamCollectable::TransferAnim() {
    if (!_transferAnim) _transferAnim = GetComponent<ResourceTransferAnimView>();
    return _transferAnim;
}

void PowerupBeamCollectable::Start() {
    if (ResourceTransferAnimView* anim = TransferAnim()) {
        anim->TransferEndEvent.Subscribe(LifeToken(), [this] { OnCollected(); });
    }
}

void PowerupBeamCollectable::OnTriggerEnter(Object& other) {
    if (_flying || !other.CompareTag("Player")) return;
    ResourceTransferAnimView* anim = TransferAnim();
    if (!anim) {
        OnCollected();
        return;
    }
    _flying = true;
    // The flight starts from where the pickup lies; it can no longer be walked into.
    if (Collider* volume = GetComponent<Collider>()) volume->SetEnabled(false);
    anim->FinalAnim(other.GetTransform(), _flightTime);
}

void PowerupBeamCollectable::OnCollected() {
    // The first charge ever collected would start the beam's conversation here, once the
    // game has its dialogue system.
    PlayerData::SetIsPowerupBeamActive(true);
    PlayerData::SetPowerupBeamCount(SaturatingAdd(PlayerData::PowerupBeamCount(), 1));
}

void PowerupBeamCollectable::OnUsed() {
    Log::Info("Callback used");
}

ISLANDS_REGISTER_COMPONENT(PowerupBeamCollectable)

}  // namespace islands
