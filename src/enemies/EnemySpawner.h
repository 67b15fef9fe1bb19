#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <vector>

namespace islands {

class BasicEnemy;
class CharacterHealth;
class Collider;
class Image;
class MoneySpawnAnimator;
class PhysicParts;
class SoundPlayer;
class Template;

/// A destructible nest: keeps up to its capacity of creatures alive around itself, replacing
/// the dead after a randomised delay. Hitting it shows its health bar and sends its creatures
/// after the player; destroying it bursts it, pays, releases its creatures and ends spawning.
class EnemySpawner final : public Component {
public:
    void Describe(Fields& f) override;
    void Start() override;
    void Update() override;

    void Spawn();
    void ForceAttackPlayer();
    void OnEnemyDeath(BasicEnemy* enemy);
    void OnHealthChanged(float from, float to, bool critical, Object* source);
    void OnIsAliveChanged(bool alive);

    Collider* MainCollider();
    CharacterHealth* Health();
    bool IsFull() const;
    /// The living creatures it made.
    std::vector<BasicEnemy*> Enemies() const;
    int KilledCount() const { return _killed; }
    float Timer() const { return _timer; }

private:
    struct Spawned {
        Ref<BasicEnemy> enemy;
        ScopedSubscription death;
    };
    void Prune();

    int _moneyReward = 50;
    Ref<MoneySpawnAnimator> _moneyAnim;
    PhysicParts* _parts = nullptr;
    Object* _particlesView = nullptr;
    const Template* _enemyPrefab = nullptr;
    float _spawnTime = 10.0f;
    int _capacity = 3;
    float _spawnAreaRadius = 3.0f;
    Object* _canvas = nullptr;
    Image* _hpFill = nullptr;
    SoundPlayer* _destroySound = nullptr;
    Collider* _coll = nullptr;
    CharacterHealth* _health = nullptr;
    std::vector<Spawned> _enemyList;
    float _timer = 0.0f;
    int _killed = 0;
    ScopedSubscription _healthChanged;
    ScopedSubscription _aliveChanged;
};

}  // namespace islands
