#include <benchmark/benchmark.h>

#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/core/Engine.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/fps/Firearm.h"
#include "platform/fps/FirstPersonCamera.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/FpsInventory.h"
#include "platform/fps/HeadHitbox.h"
#include "platform/fps/InteractiveObject.h"
#include "platform/fps/Interactor.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace islands {
namespace {

// The player in a field of 200 crates, with an enemy (body and head) 20 m ahead whose head is
// at the player's eye height.
Object* BuildArena(Engine& engine) {
    Scene& scene = engine.ActiveScene();
    for (int i = 0; i < 200; ++i) {
        Object* crate = scene.CreateObject("Crate");
        crate->GetTransform().SetPosition(
            {(i % 20 - 10) * 3.0f + 1.5f, 0.5f, (i / 20) * 3.0f + 2.0f});
        crate->AddComponent<BoxCollider>();
    }
    Object* enemy = scene.CreateObject("Enemy");
    enemy->GetTransform().SetPosition({0, 1.0f, 20});
    enemy->AddComponent<CharacterHealth>();
    enemy->AddComponent<BoxCollider>();
    Object* head = scene.CreateObject("Head", enemy);
    head->GetTransform().SetLocalPosition({0, 0.6f, 0});
    head->AddComponent<BoxCollider>()->SetSize(glm::vec3(0.4f));
    head->AddComponent<HeadHitbox>();

    Object* player = scene.CreateObject("Player");
    player->GetTransform().SetPosition({0, 1.0f, 0});
    player->AddComponent<FpsCharacter>();
    player->AddComponent<CharacterHealth>();
    player->AddComponent<FpsInventory>();
    player->AddComponent<CharacterController>();
    Object* camera = scene.CreateObject("Camera", player);
    camera->GetTransform().SetLocalPosition({0, 0.6f, 0});  // inside the player's own capsule
    camera->AddComponent<FirstPersonCamera>();
    engine.RunFrame(1.0f / 60.0f);
    return player;
}

// One hitscan shot through the player's own capsule into the enemy's head, down to its health's
// listeners: the cost of a trigger pull.
void BM_HitscanShotIntoAHead(benchmark::State& state) {
    Log::SetSink({});
    Engine engine;
    Object* player = BuildArena(engine);
    Object* gun = engine.ActiveScene().CreateObject("Gun", player);
    auto* firearm = gun->AddComponent<Firearm>();
    const nlohmann::json tuning = {{"_fireInterval", 0.0f}};
    Fields fields(&tuning, nullptr);
    firearm->Describe(fields);
    auto* health = engine.ActiveScene().Find("Enemy")->GetComponent<CharacterHealth>();
    int hits = 0;
    firearm->ShotFiredEvent.Subscribe([&](const Firearm::Shot& shot) { hits += shot.critical; });
    for (auto _ : state) {
        firearm->TriggerPress();
        firearm->TriggerRelease();
        if (!health->IsAlive()) health->Revive();
    }
    if (hits == 0) state.SkipWithError("the shots missed the head");
}
BENCHMARK(BM_HitscanShotIntoAHead);

// A whole engine frame with the player's reach looking for something to use among the crates.
void BM_InteractorFrame(benchmark::State& state) {
    Log::SetSink({});
    Engine engine;
    Object* player = BuildArena(engine);
    engine.ActiveScene().Find("Enemy")->AddComponent<InteractiveObject>();
    auto* interactor = player->AddComponent<Interactor>();
    (void)interactor;
    for (auto _ : state) engine.RunFrame(1.0f / 60.0f);
}
BENCHMARK(BM_InteractorFrame);

}  // namespace
}  // namespace islands
