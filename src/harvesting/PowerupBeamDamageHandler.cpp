/*
 * Passes a beam hit on to the damage handler of the same object, naming the player as the source
 * of the damage.
 */
#include "harvesting/PowerupBeamDamageHandler.h"

#include "harvesting/MyCharacter.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/fps/DamageHandler.h"

namespace islands {

void PowerupBeamDamageHandler::Describe(Fields& f) {
    f.Operation("OnHit", [this] { OnHit(); });
}

// The first component that is a DamageHandler or derives from it is taken and kept; a miss is
// searched again on the next call.
DamageHandler* PowerupBeamDamageHandler::GetDamageHandler() {
    if (!_damageHandler) {
        for (const auto& c : GetObject().Components()) {
            if (auto* handler = dynamic_cast<DamageHandler*>(c.get())) {
                _damageHandler = handler;
                break;
            }
        }
    }
    return _damageHandler;
}

void PowerupBeamDamageHandler::OnHit() {
    DamageHandler* handler = GetDamageHandler();
    if (!handler) return;
    MyCharacter* player = MyCharacter::Instance();
    // The amount is not scaled by frame time: one hit per frame at 60 frames a second makes 39,960
    // a second. The source is null without a character.
    handler->AddDamage(DamagePerFrame, false, player ? &player->GetObject() : nullptr);
}

ISLANDS_REGISTER_COMPONENT(PowerupBeamDamageHandler)

}  // namespace islands
