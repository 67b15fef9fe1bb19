/*
 * Plays one of three deaths and then the ending they share. RagdollDeath, PartExplosionDeath and
 * FullExplosionDeath each change what is seen, then call OnDeath, which shuts the creature down,
 * pays the reward and raises DeathEvent. A creature should go through just one of them, since
 * OnDeath pays on every call.
 */
#include "enemies/EnemyDeathController.h"

#include "core/PlayerData.h"
#include "economy/MoneySpawnAnimator.h"
#include "economy/ResourceManager.h"
#include "enemies/BasicEnemy.h"
#include "enemies/EnemyAnimatorController.h"
#include "enemies/EnemyMovementController.h"
#include "enemies/EnemySoundController.h"
#include "enemies/RagdollController.h"
#include "inventory/InventoryManager.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Saturating.h"
#include "platform/physics/Collider.h"
#include "platform/settings/SettingsStore.h"

namespace islands {

namespace {
void Show(Object* o, bool shown) {
    if (o) o->SetActive(shown);
}
}  // namespace

void EnemyDeathController::Describe(Fields& f) {
    f.Field("_moneySpawnAnim", _moneySpawnAnim);
    f.Field("_moneyReward", _moneyReward);
    f.Field("_ragdollDeathExplosionForce", _ragdollDeathExplosionForce);
    f.Field("_legsFxDisableDelaySec", _legsFxDisableDelaySec);
    f.Field("_headDamageHandler", _headDamageHandler);
    f.Field("_mainModelView", _mainModelView);
    f.Field("_legsModelView", _legsModelView);
    f.Field("_fxFullExplosionView", _fxFullExplosionView);
    f.Field("_fxBodyExplosionView", _fxBodyExplosionView);
    f.Field("_fxLegsFountainView", _fxLegsFountainView);
}

BasicEnemy* EnemyDeathController::Main() {
    if (!_main) _main = GetComponent<BasicEnemy>();
    return _main;
}

void EnemyDeathController::RagdollDeath() {
    BasicEnemy* main = Main();
    // The animator is stopped before the ragdoll starts, so the two do not both drive the pose.
    if (main && main->Anim()) main->Anim()->Disable();
    if (RagdollController* ragdoll = main ? main->Ragdoll() : nullptr) {
        ragdoll->EnableRagdoll(true);
        // The push comes from in front, so the body is thrown backwards.
        const Transform& t = GetTransform();
        ragdoll->AddForce(t.Position() + t.Forward() * 2.0f, _ragdollDeathExplosionForce);
    }
    OnDeath();
}

void EnemyDeathController::PartExplosionDeath() {
    Show(_mainModelView, false);
    Show(_legsModelView, true);
    Show(_fxBodyExplosionView, true);
    // The wait lives in a routine of its own, so OnDeath follows at once instead of after the
    // delay.
    StartRoutine(StopLegsFountain());
    OnDeath();
}

Routine EnemyDeathController::StopLegsFountain() {
    co_await Wait::Seconds(_legsFxDisableDelaySec);
    Show(_fxLegsFountainView, false);
}

void EnemyDeathController::FullExplosionDeath() {
    Show(_mainModelView, false);
    Show(_fxFullExplosionView, true);
    OnDeath();
}

void EnemyDeathController::OnDeath() {
    // Without a BasicEnemy on the object the steps that need one are skipped, but the reward and
    // the kill count still go through.
    BasicEnemy* main = Main();
    if (MoneySpawnAnimator* coins = _moneySpawnAnim.Get()) coins->SpawnMoney();
    // Letting go of the animator means these coins can be spawned only once.
    _moneySpawnAnim.Reset();
    Show(_headDamageHandler, false);
    if (main && main->Movement()) main->Movement()->DisableNavigation();
    if (main && main->MainCollider()) main->MainCollider()->SetEnabled(false);
    if (main) main->SetDestroyTimer();
    if (main && main->Sound()) main->Sound()->OnDeath();
    // The reward, the stored inventory and the kill count are one action: one commit.
    SettingsStore::Batch batch(GetEngine().GetSettings(), "kill");
    if (ResourceManager* ledger = ResourceManager::Instance())
        ledger->AddResource(ResourceType::Money, _moneyReward);
    // Raised while the batch is still open, so settings that listeners write during the call join
    // the same commit.
    DeathEvent.Raise(main);
    InventoryManager::SaveAll();
    // The count stops at the largest integer instead of overflowing to a negative one.
    PlayerData::SetEnemyKilled(SaturatingAdd(PlayerData::EnemyKilled(), 1));
}

ISLANDS_REGISTER_COMPONENT(EnemyDeathController)

}  // namespace islands
