/*
 * Turns the creature's health events into state changes. OnStart subscribes to both events and
 * OnEnd drops them, so the creature reacts only in between. A change of health plays a sound and
 * leads to the damaged state, while the loss of life leads to a randomly chosen death.
 */
#include "enemies/EnemyHitDetector.h"

#include "enemies/BasicEnemy.h"
#include "enemies/BodyExplosionEnemyState.h"
#include "enemies/DamagedEnemyState.h"
#include "enemies/EnemySoundController.h"
#include "enemies/FullExplosionEnemyState.h"
#include "enemies/RagdollDeathEnemyState.h"
#include "platform/core/Engine.h"
#include "platform/fps/CharacterHealth.h"

namespace islands {

void EnemyHitDetector::OnStart(EnemyStateController& controller) {
    EnemyState::OnStart(controller);
    CharacterHealth* health = Main().Health();
    // A creature without health gets no subscriptions, and this state then does nothing.
    if (!health) return;
    _healthChanged = health->HealthChangedEvent.SubscribeScoped(
        controller.LifeToken(), [this](float from, float to, bool critical, Object* source) {
            OnHealthChanged(from, to, critical, source);
        });
    _aliveChanged = health->AliveChangedEvent.SubscribeScoped(controller.LifeToken(),
                                                              [this](bool alive) { Death(alive); });
}

void EnemyHitDetector::OnEnd() {
    EnemyState::OnEnd();
    _healthChanged.Reset();
    _aliveChanged.Reset();
}

// Only the critical flag is read, to pick the sound; the amounts and the source are left aside.
void EnemyHitDetector::OnHealthChanged(float, float, bool critical, Object*) {
    if (EnemySoundController* sound = Main().Sound()) sound->OnGetHit(critical);
    SwitchState<DamagedEnemyState>();
}

void EnemyHitDetector::Death(bool alive) {
    if (alive) return;
    // The upper bound is left out, so the draw is 0, 1 or 2 and the default case takes the 2: one
    // chance in three for each death.
    switch (Main().GetEngine().GetRandom().Range(0, 3)) {
        case 0:
            SwitchState<RagdollDeathEnemyState>();
            break;
        case 1:
            SwitchState<BodyExplosionEnemyState>();
            break;
        default:
            SwitchState<FullExplosionEnemyState>();
            break;
    }
}

}  // namespace islands
