#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace islands {

class BasicEnemy;
class Template;

/// Makes one creature at its own place when it starts, and a new one a randomised while after
/// that one dies.
class EnemySpawnPoint final : public Component {
public:
    void Describe(Fields& f) override;
    void Start() override;
    void Update() override;
    void Spawn();
    void OnEnemyDeath(BasicEnemy* enemy);

    BasicEnemy* Current() const { return _current.Get(); }
    bool IsRespawning() const { return _isRespawning; }
    float Timer() const { return _timer; }

private:
    const Template* _enemyPrefab = nullptr;
    float _respawnTime = 30.0f;
    Ref<BasicEnemy> _current;
    bool _isRespawning = false;
    float _timer = 0.0f;
    ScopedSubscription _death;
};

}  // namespace islands
