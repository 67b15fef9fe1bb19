#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace islands {

class ResourceTransferAnimView;

/// A burst of money pieces carried by a creature: they spread over a sphere, then fly one
/// after another into the player.
class MoneySpawnAnimator final : public Component {
public:
    /// Detaches the burst (so it outlives its carrier) and plays it; destroys itself after.
    void SpawnMoney();
    float LifeTime() const;

    void Describe(Fields& f) override;

private:
    Routine Collect();

    // Pieces may be gone before their turn (a flight that ended destroys its piece).
    std::vector<Ref<ResourceTransferAnimView>> _moneyViews;
    float _spawnSphereRadius = 1.0f;
    float _spawnAnimTimeMin = 0.3f;
    float _spawnAnimTimeMax = 0.6f;
    float _collectDelay = 1.0f;
    float _collectAnimTime = 0.5f;
    float _collectDelayEachView = 0.1f;
};

}  // namespace islands
