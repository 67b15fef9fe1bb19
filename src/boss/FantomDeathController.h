#pragma once

#include "platform/core/Component.h"

namespace islands {

class Fantom;
class Object;
class ResourceTransferAnimView;

/// The boss's death: its body bursts, its reward flies to the player, money is paid and the
/// pit is told, the pit's win and the money in one commit.
class FantomDeathController final : public Component {
public:
    void OnDeath();
    Fantom* Main();

    void Describe(Fields& f) override;

private:
    float _rewardTransferAnimTime = 2.0f;
    ResourceTransferAnimView* _rewardTransferView = nullptr;
    int _moneyReward = 500;
    Object* _mainModelView = nullptr;
    Object* _fxExplosionView = nullptr;
    Fantom* _main = nullptr;
};

}  // namespace islands
