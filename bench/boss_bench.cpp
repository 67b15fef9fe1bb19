// The frame of the built-in island during the boss fight: the last chunk standing, the boss
// cycling through its states with its ray sweeping, and 20 creatures chasing the player who
// stands in the pit. Measured against the same island with neither, in the same run.
#include "boss/FantomPit.h"
#include "enemies/BasicEnemy.h"
#include "platform/base/Log.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/Content.h"
#include "platform/content/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/nav/NavMeshSurface.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace islands {
namespace {

void BM_BossFight(benchmark::State& state) {
    const bool fight = state.range(0) != 0;
    Log::SetSink({});
    Engine engine;
    Content content;
    engine.GetSettings().SetInt("Level", 5);
    engine.GetSettings().SetInt("CheckpointIndex", 5);
    engine.GetSettings().SetInt("GuideIndex", 6);
    if (!content.Load(ISLANDS_CONTENT_DIR, engine) || !engine.LoadScene("Default")) {
        state.SkipWithError("built-in content did not load");
        return;
    }
    engine.RunFrame(1.0f / 60.0f);
    std::vector<BasicEnemy*> native;
    engine.ActiveScene().FindComponents(native, true);
    for (BasicEnemy* e : native) engine.DestroyImmediate(&e->GetObject());
    FpsCharacter* player = FpsCharacter::LocalPlayer();
    auto* pit = engine.ActiveScene().Find("Island/Chunk5/View/Pit")->GetComponent<FantomPit>();
    std::vector<BasicEnemy*> crowd;
    if (fight) {
        const Template* creature = content.Assets().Get<Template>("Creature");
        auto* surface = engine.ActiveScene().FindComponent<NavMeshSurface>();
        for (int i = 0; i < 400 && crowd.size() < 20; ++i) {
            glm::vec3 at;
            if (!surface->Mesh().RandomPointAround({0, 0, 150}, 12.0f, engine.GetRandom(), at))
                continue;
            crowd.push_back(content.Instantiate(*creature, at, glm::quat(1, 0, 0, 0))
                                ->GetComponent<BasicEnemy>());
        }
        pit->Activate();
    }
    // In the pit for the fight; beside it, out of its trigger, for the island alone.
    player->Teleport(fight ? glm::vec3(0, 0, 149) : glm::vec3(10, 0, 140), glm::quat(1, 0, 0, 0));
    auto step = [&] {
        player->Health()->AddHealth(1000.0f);
        engine.RunFrame(1.0f / 60.0f);
    };
    // Past the crystal's sequence and the entrance, into the fight's cycle.
    for (int i = 0; i < 60 * 12; ++i) step();
    for (BasicEnemy* e : crowd) e->OnSpawnerAttacked();
    for (auto _ : state) step();
    state.counters["boss"] = pit->Boss() ? 1 : 0;
    state.counters["creatures"] = static_cast<double>(crowd.size());
}
BENCHMARK(BM_BossFight)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace islands
