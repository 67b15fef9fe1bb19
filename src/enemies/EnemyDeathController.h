#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace islands {

class BasicEnemy;
class MoneySpawnAnimator;

/// A creature's three deaths, the reward, the kill count, and the word to its spawner.
class EnemyDeathController final : public Component {
public:
    void Describe(Fields& f) override;

    void RagdollDeath();
    void PartExplosionDeath();
    void FullExplosionDeath();
    /// What every death does: coins, no more hits, no more walking, removal later, the
    /// reward and the kill stored in one commit, the spawner told.
    void OnDeath();
    int MoneyReward() const { return _moneyReward; }
    BasicEnemy* Main();

    /// Raised once, with the creature that died.
    Event<BasicEnemy*> DeathEvent;

private:
    Routine StopLegsFountain();

    Ref<MoneySpawnAnimator> _moneySpawnAnim;
    int _moneyReward = 10;
    float _ragdollDeathExplosionForce = 40.0f;
    float _legsFxDisableDelaySec = 1.0f;
    Object* _headDamageHandler = nullptr;
    Object* _mainModelView = nullptr;
    Object* _legsModelView = nullptr;
    Object* _fxFullExplosionView = nullptr;
    Object* _fxBodyExplosionView = nullptr;
    Object* _fxLegsFountainView = nullptr;
    BasicEnemy* _main = nullptr;
};

}  // namespace islands
