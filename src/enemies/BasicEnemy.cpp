/*
 * Ties a creature's components together and gives its states one place to reach them. Start puts
 * the creature into walking, adds hit detection and turns the ragdoll off. From then on the state
 * controller drives behaviour, while Update only counts down to removal once SetDestroyTimer has
 * armed it. A hit on the spawner can force a living creature into pursuit.
 */
#include "enemies/BasicEnemy.h"

#include "enemies/EnemyAnimatorController.h"
#include "enemies/EnemyAttackController.h"
#include "enemies/EnemyDeathController.h"
#include "enemies/EnemyHitDetector.h"
#include "enemies/EnemyLookController.h"
#include "enemies/EnemyMovementController.h"
#include "enemies/EnemySoundController.h"
#include "enemies/EnemyStateController.h"
#include "enemies/ForceChaseEnemyState.h"
#include "enemies/RagdollController.h"
#include "enemies/WalkingEnemyState.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/physics/Collider.h"

namespace islands {

void BasicEnemy::Describe(Fields& f) {
    f.Field("_deathDestroyDelay", _deathDestroyDelay);
    f.Operation("OnSpawnerAttacked", [this] { OnSpawnerAttacked(); });
}

EnemyStateController* BasicEnemy::StateController() {
    // A found component is kept in its slot; a missing one leaves the slot null and is searched
    // for again on the next call, so callers must be ready for null.
    return Cached(_stateController);
}
EnemyAnimatorController* BasicEnemy::Anim() {
    return Cached(_anim);
}
CharacterHealth* BasicEnemy::Health() {
    return Cached(_health);
}
EnemyLookController* BasicEnemy::Look() {
    return Cached(_look);
}
EnemyMovementController* BasicEnemy::Movement() {
    return Cached(_movement);
}
EnemyAttackController* BasicEnemy::Attack() {
    return Cached(_attack);
}
EnemyDeathController* BasicEnemy::Death() {
    return Cached(_death);
}
RagdollController* BasicEnemy::Ragdoll() {
    return Cached(_ragdoll);
}
Collider* BasicEnemy::MainCollider() {
    return Cached(_mainCollider);
}
EnemySoundController* BasicEnemy::Sound() {
    return Cached(_sound);
}

glm::vec3 BasicEnemy::PlayerPosition() const {
    const FpsCharacter* player = FpsCharacter::LocalPlayer();
    // Falling back to its own position gives callers a valid point, at zero distance from the
    // creature.
    return player ? player->Position() : GetTransform().Position();
}

void BasicEnemy::Start() {
    if (EnemyStateController* brain = StateController()) {
        brain->SwitchState<WalkingEnemyState>();
        brain->AddSubState<EnemyHitDetector>();
    }
    // The ragdoll stays off while the creature lives under its state controller.
    if (RagdollController* ragdoll = Ragdoll()) ragdoll->EnableRagdoll(false);
}

void BasicEnemy::Update() {
    if (!_isWaitDestroy) return;
    _destroyTimer -= GetEngine().GetTime().DeltaTime();
    if (_destroyTimer > 0.0f) return;
    // Cleared before the removal is requested, so a further Update cannot request it twice.
    _isWaitDestroy = false;
    GetEngine().Destroy(&GetObject());
}

void BasicEnemy::SetDestroyTimer() {
    _isWaitDestroy = true;
    // Calling this again restarts the full delay, 5 seconds by default.
    _destroyTimer = _deathDestroyDelay;
}

void BasicEnemy::OnSpawnerAttacked() {
    CharacterHealth* health = Health();
    // A dead creature must not leave its death state, so the health check comes before the switch.
    // Without a health component the call does nothing.
    if (!health || !health->IsAlive()) return;
    if (EnemyStateController* brain = StateController()) brain->SwitchState<ForceChaseEnemyState>();
}

ISLANDS_REGISTER_COMPONENT(BasicEnemy)

}  // namespace islands
