/*
 * Scatters money pieces around a point, then sends them to the player one at a time. SpawnMoney
 * detaches the object, schedules its destruction, starts the scatter flights together and hands
 * over to Collect, which waits and then launches the final flights at a fixed spacing.
 */
#include "economy/MoneySpawnAnimator.h"

#include "economy/ResourceTransferAnimView.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/fps/FpsCharacter.h"

#include <cmath>

namespace islands {

void MoneySpawnAnimator::Describe(Fields& f) {
    f.Field("_moneyViews", _moneyViews);
    f.Field("_spawnSphereRadius", _spawnSphereRadius);
    f.Field("_spawnAnimTimeMin", _spawnAnimTimeMin);
    f.Field("_spawnAnimTimeMax", _spawnAnimTimeMax);
    f.Field("_collectDelay", _collectDelay);
    f.Field("_collectAnimTime", _collectAnimTime);
    f.Field("_collectDelayEachView", _collectDelayEachView);
    f.Operation("SpawnMoney", [this] { SpawnMoney(); });
}

// Must cover the whole sequence, since SpawnMoney destroys the object after this time. With the
// default timings and 10 pieces it is 0.6 + 1.0 + 0.5 + 0.1 * 10 + 0.5 = 3.6 seconds.
float MoneySpawnAnimator::LifeTime() const {
    return _spawnAnimTimeMax + _collectDelay + _collectAnimTime +
           _collectDelayEachView * static_cast<float>(_moneyViews.size()) + 0.5f;
}

void MoneySpawnAnimator::SpawnMoney() {
    Engine& engine = GetEngine();
    GetObject().SetParent(nullptr, true);
    engine.Destroy(&GetObject(), LifeTime());
    Random& random = engine.GetRandom();
    const glm::vec3 centre = GetTransform().Position();
    for (const Ref<ResourceTransferAnimView>& view : _moneyViews) {
        if (!view) continue;
        view->GetObject().SetActive(true);
        // A uniform direction: z uniform in [-1, 1], angle uniform around it.
        const float z = random.Range(-1.0f, 1.0f);
        const float angle = random.Range(0.0f, 6.2831853f);
        // The clamp keeps a negative value out of the square root. For z = 0.6, r is 0.8, so the
        // direction has length 1 at every angle.
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const glm::vec3 dir(r * std::cos(angle), r * std::sin(angle), z);
        view->MoveAnim(centre + dir * _spawnSphereRadius,
                       random.Range(_spawnAnimTimeMin, _spawnAnimTimeMax));
    }
    StartRoutine(Collect());
}

Routine MoneySpawnAnimator::Collect() {
    co_await Wait::Seconds(_collectDelay);
    for (std::size_t i = 0; i < _moneyViews.size(); ++i) {
        FpsCharacter* player = FpsCharacter::LocalPlayer();
        // A missing piece or player skips the flight but not the wait after it, so the remaining
        // pieces keep their timing.
        if (ResourceTransferAnimView* view = _moneyViews[i].Get(); view && player)
            view->FinalAnim(player->GetTransform(), _collectAnimTime);
        co_await Wait::Seconds(_collectDelayEachView);
    }
}

ISLANDS_REGISTER_COMPONENT(MoneySpawnAnimator)

}  // namespace islands
