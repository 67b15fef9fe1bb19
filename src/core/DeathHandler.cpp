/*
 * Turns the health component's change to not alive into the game's death signal: Start subscribes,
 * and OnAliveChanged marks the controller and then raises the shared event.
 */
#include "core/DeathHandler.h"

#include "core/GameController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/PerRun.h"
#include "platform/fps/CharacterHealth.h"

namespace islands {

namespace {
PerRun<Event<>> g_deathEvent;
}  // namespace

Event<>& DeathHandler::DeathEvent() {
    return g_deathEvent.Get();
}

CharacterHealth* DeathHandler::Char() {
    // Looked up on first use and kept; a failed lookup is tried again on the next call.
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
    // Raised after the flag is set, so handlers that ask IsKilled already read true.
    DeathEvent().Raise();
}

ISLANDS_REGISTER_COMPONENT(DeathHandler)

}  // namespace islands
