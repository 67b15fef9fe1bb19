// The frame of the built-in island (level 2: three chunks standing) with 0, 10, 100 and 1,000
// creatures all chasing the player, who moves to a new spot every two seconds; 0 is the empty
// island the others are measured against. And the rebuild of one chunk's navigation tiles, as
// when a chunk has risen.
#include "enemies/BasicEnemy.h"
#include "platform/base/Log.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/Content.h"
#include "platform/content/Template.h"
#include "platform/core/Engine.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/nav/NavMeshSurface.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace islands {
namespace {

struct Island {
    Engine engine;
    Content content;
    bool Load() {
        Log::SetSink({});
        engine.GetSettings().SetInt("Level", 2);
        if (!content.Load(ISLANDS_CONTENT_DIR, engine) || !engine.LoadScene("Default"))
            return false;
        engine.RunFrame(1.0f / 60.0f);
        return true;
    }
    NavMeshSurface* Surface() { return engine.ActiveScene().FindComponent<NavMeshSurface>(); }
};

void BM_CreaturesChasing(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Island island;
    if (!island.Load()) {
        state.SkipWithError("built-in content did not load");
        return;
    }
    Engine& engine = island.engine;
    // The island's own creatures go: the count is exactly the creatures made here.
    std::vector<BasicEnemy*> native;
    engine.ActiveScene().FindComponents(native, true);
    for (BasicEnemy* e : native) engine.DestroyImmediate(&e->GetObject());
    const Template* creature = island.content.Assets().Get<Template>("Creature");
    NavMeshSurface* surface = island.Surface();
    std::vector<BasicEnemy*> crowd;
    for (int i = 0; i < count * 20 && static_cast<int>(crowd.size()) < count; ++i) {
        glm::vec3 at;
        if (!surface->Mesh().RandomPointAround({0, 0, (i * 7) % 70}, 12.0f, engine.GetRandom(), at))
            continue;
        Object* o = island.content.Instantiate(*creature, at, glm::quat(1, 0, 0, 0));
        crowd.push_back(o->GetComponent<BasicEnemy>());
    }
    FpsCharacter* player = FpsCharacter::LocalPlayer();
    const glm::vec3 spots[] = {{0, 0, -5}, {6, 0, 20}, {-6, 0, 40}, {4, 0, 60}};
    int frame = 0;
    auto step = [&] {
        if (frame % 120 == 0) {
            player->Teleport(spots[(frame / 120) % 4], glm::quat(1, 0, 0, 0));
            for (BasicEnemy* e : crowd) e->OnSpawnerAttacked();
        }
        player->Health()->AddHealth(1000.0f);
        engine.RunFrame(1.0f / 60.0f);
        ++frame;
    };
    for (int i = 0; i < 120; ++i) step();
    for (auto _ : state) step();
    state.counters["creatures"] = static_cast<double>(crowd.size());
}
// A fixed 40 s of chase for every count: the pack's cost changes as the chase goes on (how
// tightly it bunches), so counts and builds compare only over the same stretch of it.
BENCHMARK(BM_CreaturesChasing)
    ->Arg(0)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(2400)
    ->Unit(benchmark::kMicrosecond);

// The tiles under one chunk and its edges with its neighbours (six 15 m tiles).
void BM_ChunkNavTiles(benchmark::State& state) {
    Island island;
    if (!island.Load()) {
        state.SkipWithError("built-in content did not load");
        return;
    }
    NavMeshSurface* surface = island.Surface();
    Object* view = island.engine.ActiveScene().Find("Island/Chunk1/View");
    int tiles = 0;
    for (auto _ : state) tiles = surface->RebuildTilesUnder(*view);
    state.counters["tiles"] = tiles;
}
BENCHMARK(BM_ChunkNavTiles)->Unit(benchmark::kMillisecond);

// Building the whole island's mesh at load.
void BM_IslandNavBuild(benchmark::State& state) {
    Island island;
    if (!island.Load()) {
        state.SkipWithError("built-in content did not load");
        return;
    }
    NavMeshSurface* surface = island.Surface();
    for (auto _ : state) benchmark::DoNotOptimize(surface->Build());
}
BENCHMARK(BM_IslandNavBuild)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace islands
