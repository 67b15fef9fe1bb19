#include "core/DeathHandler.h"

#include "core/GameController.h"
#include "economy/ResourceManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/fps/CharacterHealth.h"

namespace islands {

CharacterHealth* DeathHandler::Char() {
    if (!_char) _char = GetComponent<CharacterHealth>();
    return _char;
}

void DeathHandler::Start() {
    if (CharacterHealth* health = Char()) {
        _aliveSubscription = health->AliveChangedEvent.SubscribeScoped(
            LifeToken(), [this](bool alive) { OnAliveChanged(alive); });
    }
}

void DeathHandler::OnAliveChanged(bool alive) {
    if (alive) return;
    if (GameController* controller = GameController::Instance()) controller->SetIsKilled(true);
    if (ResourceManager* resources = ResourceManager::Instance()) resources->OnDeath();
}

ISLANDS_REGISTER_COMPONENT(DeathHandler)

}  // namespace islands
