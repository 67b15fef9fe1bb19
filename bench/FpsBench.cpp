#include <benchmark/benchmark.h>

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/fps/CameraShake.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/fps/FirstPersonCamera.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/FpsInventory.h"
#include "platform/fps/FpsItem.h"
#include "platform/fps/SharedAmmoPool.h"

namespace islands {
namespace {

// A hit on the player with the listeners the game puts on its health (hit sound, death handler,
// game mode, HUD), then the heal back.
void BM_DamageAndHeal(benchmark::State& state) {
    Log::SetSink({});
    Engine engine;
    auto* health = engine.ActiveScene().CreateObject("Player")->AddComponent<CharacterHealth>();
    int heard = 0;
    for (int i = 0; i < 4; ++i) {
        health->HealthChangedEvent.Subscribe(health->LifeToken(),
                                             [&](float, float, bool, Object*) { ++heard; });
        health->AliveChangedEvent.Subscribe(health->LifeToken(), [&](bool) { ++heard; });
    }
    for (auto _ : state) {
        health->AddDamage(10.0f);
        health->AddHealth(10.0f);
    }
    benchmark::DoNotOptimize(heard);
}
BENCHMARK(BM_DamageAndHeal);

// A whole engine frame with the player's camera looking around under a shake.
void BM_ShakingCameraFrame(benchmark::State& state) {
    Log::SetSink({});
    Engine engine;
    Object* player = engine.ActiveScene().CreateObject("Player");
    player->AddComponent<FpsCharacter>();
    player->AddComponent<CharacterHealth>();
    Object* camera = engine.ActiveScene().CreateObject("Camera", player);
    camera->AddComponent<FirstPersonCamera>();
    auto* shake = camera->AddComponent<CameraShake>();
    engine.AddFrameBeginHook([&engine] { engine.GetInput().AddLook(glm::vec2(2.0f, -1.0f)); });
    for (auto _ : state) {
        if (shake->CurrentStrength() == 0.0f) shake->Shake(3.0f, 14.0f, false);
        engine.RunFrame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_ShakingCameraFrame);

// One shot from a pool that draws from an ammunition item, down to the pool's listeners.
void BM_PoolShotThroughItem(benchmark::State& state) {
    Log::SetSink({});
    Engine engine;
    Object* player = engine.ActiveScene().CreateObject("Player");
    auto* item = engine.ActiveScene().CreateObject("Shells", player)->AddComponent<FpsItem>();
    auto* pool =
        engine.ActiveScene().CreateObject("Shotgun", player)->AddComponent<SharedAmmoPool>();
    pool->SetAmmoItem(item);
    int last = 0;
    pool->CurrentAmmoChangedEvent.Subscribe([&](int n) { last = n; });
    for (auto _ : state) {
        pool->Add(1);
        pool->Remove(1);
    }
    benchmark::DoNotOptimize(last);
}
BENCHMARK(BM_PoolShotThroughItem);

}  // namespace
}  // namespace islands
