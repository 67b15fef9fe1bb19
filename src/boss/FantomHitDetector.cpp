/*
 * Ties the boss's health to the bar on screen, the hurt sound and the death state. Both health
 * events are subscribed to in OnStart and let go in OnEnd. In between, each health change redraws
 * the bar, and the loss of life hides it and switches the controller to the death state.
 */
#include "boss/FantomHitDetector.h"

#include "audio/SoundPlayer.h"
#include "boss/DeathFantomState.h"
#include "boss/Fantom.h"
#include "boss/FantomSoundController.h"
#include "boss/FantomStateController.h"
#include "platform/fps/CharacterHealth.h"
#include "ui/FantomHealthBlock.h"
#include "ui/ManagerUI.h"

namespace islands {

namespace {
FantomHealthBlock* Bar() {
    ManagerUI* ui = ManagerUI::Instance();
    return ui ? ui->FantomHealthBlock() : nullptr;
}
}  // namespace

void FantomHitDetector::OnStart(FantomStateController& controller) {
    FantomState::OnStart(controller);
    CharacterHealth* health = Main().Health();
    if (health) {
        const auto owner = Main().LifeToken();
        _healthChanged = health->HealthChangedEvent.SubscribeScoped(
            owner, [this](float from, float to, bool critical, Object* source) {
                OnHealthChanged(from, to, critical, source);
            });
        _aliveChanged =
            health->AliveChangedEvent.SubscribeScoped(owner, [this](bool alive) { Death(alive); });
    }
    if (FantomHealthBlock* bar = Bar()) bar->Enable(true);
    // Fills the bar at once, without waiting for the first hit.
    ShowHealth();
}

void FantomHitDetector::ShowHealth() {
    CharacterHealth* health = Main().Health();
    FantomHealthBlock* bar = Bar();
    // Without a positive maximum there is no ratio to show and the bar is left alone; 50 of 200
    // shows as 0.25.
    if (health && bar && health->MaxHealth() > 0.0f) {
        bar->UpdateHealth(health->CurrentHealth() / health->MaxHealth());
    }
}

void FantomHitDetector::OnHealthChanged(float, float, bool, Object*) {
    ShowHealth();
    if (FantomSoundController* sound = Main().Sound()) sound->Play(sound->TakeDamage);
}

void FantomHitDetector::Death(bool alive) {
    // The event carries the new state, and only the loss of life matters here.
    if (alive) return;
    if (FantomHealthBlock* bar = Bar()) bar->Enable(false);
    Controller().SwitchState<DeathFantomState>();
}

void FantomHitDetector::OnEnd() {
    _healthChanged.Reset();
    _aliveChanged.Reset();
}

}  // namespace islands
