#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace islands {

class CharacterHealth;
class Collider;
class EnemyAnimatorController;
class EnemyAttackController;
class EnemyDeathController;
class EnemyLookController;
class EnemyMovementController;
class EnemySoundController;
class EnemyStateController;
class RagdollController;

/// The root of a creature: finds its parts on its own object (each on first use) and removes
/// the object a while after death.
class BasicEnemy final : public Component {
public:
    void Describe(Fields& f) override;
    void Start() override;
    void Update() override;

    EnemyStateController* StateController();
    EnemyAnimatorController* Anim();
    CharacterHealth* Health();
    EnemyLookController* Look();
    EnemyMovementController* Movement();
    EnemyAttackController* Attack();
    EnemyDeathController* Death();
    RagdollController* Ragdoll();
    Collider* MainCollider();
    EnemySoundController* Sound();
    /// Where the local player stands now (the creature's own position without one).
    glm::vec3 PlayerPosition() const;

    /// Starts the countdown to the object's removal (the death controller calls it).
    void SetDestroyTimer();
    bool IsWaitDestroy() const { return _isWaitDestroy; }
    /// Its spawner was hit: a living creature runs at the player, seen or not.
    void OnSpawnerAttacked();

private:
    template <typename T>
    T* Cached(T*& slot) {
        if (!slot) slot = GetComponent<T>();
        return slot;
    }

    float _deathDestroyDelay = 5.0f;
    bool _isWaitDestroy = false;
    float _destroyTimer = 0.0f;

    EnemyStateController* _stateController = nullptr;
    EnemyAnimatorController* _anim = nullptr;
    CharacterHealth* _health = nullptr;
    EnemyLookController* _look = nullptr;
    EnemyMovementController* _movement = nullptr;
    EnemyAttackController* _attack = nullptr;
    EnemyDeathController* _death = nullptr;
    RagdollController* _ragdoll = nullptr;
    Collider* _mainCollider = nullptr;
    EnemySoundController* _sound = nullptr;
};

}  // namespace islands
