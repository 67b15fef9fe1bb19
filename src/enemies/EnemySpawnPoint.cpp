/*
 * Keeps one creature at a fixed place. Start spawns it, its DeathEvent arms a timer, and Update
 * runs that timer down and spawns the next. _isRespawning marks the time between a death and the
 * next spawn, and Update does nothing outside it.
 */
#include "enemies/EnemySpawnPoint.h"

#include "enemies/BasicEnemy.h"
#include "enemies/EnemyDeathController.h"
#include "platform/content/Content.h"
#include "platform/content/Fields.h"
#include "platform/content/Template.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace islands {

void EnemySpawnPoint::Describe(Fields& f) {
    f.Field("_enemyPrefab", _enemyPrefab);
    f.Field("_respawnTime", _respawnTime);
}

void EnemySpawnPoint::Start() {
    Spawn();
}

void EnemySpawnPoint::Spawn() {
    Content* content = Content::Current();
    // Leaving here keeps _isRespawning set, so a respawn that is due is tried again on the next
    // frame.
    if (!_enemyPrefab || !content) return;
    const Transform& t = GetTransform();
    Object* copy = content->Instantiate(*_enemyPrefab, t.Position(), t.Rotation(), &GetObject());
    _current = copy ? copy->GetComponent<BasicEnemy>() : nullptr;
    _death.Reset();
    if (BasicEnemy* enemy = _current.Get())
        if (EnemyDeathController* death = enemy->Death())
            _death = death->DeathEvent.SubscribeScoped(
                LifeToken(), [this](BasicEnemy* dead) { OnEnemyDeath(dead); });
    _isRespawning = false;
}

void EnemySpawnPoint::OnEnemyDeath(BasicEnemy*) {
    _death.Reset();
    _isRespawning = true;
    // A respawn time of 30 gives a wait between 24 and 36 seconds.
    _timer = _respawnTime * GetEngine().GetRandom().Range(0.8f, 1.2f);
}

void EnemySpawnPoint::Update() {
    // The recorded delay is what brings the point's creature back.
    if (!_isRespawning) return;
    _timer -= GetEngine().GetTime().DeltaTime();
    if (_timer <= 0.0f) Spawn();
}

ISLANDS_REGISTER_COMPONENT(EnemySpawnPoint)

}  // namespace islands
