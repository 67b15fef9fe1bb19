// One frame of the engine with 10,000 components that each do a small timer's work, against
// a flat loop doing the same work on plain structs: the cost of the lifecycle's dispatch.
#include "platform/base/Log.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace islands {
namespace {

constexpr int Count = 10000;
constexpr float Dt = 1.0f / 60.0f;

struct TimerWork {
    float timer = 0.5f;
    int moves = 0;
    void Tick(float dt) {
        timer -= dt;
        if (timer <= 0.0f) {
            timer += 0.5f;
            ++moves;
        }
    }
};

class TimerComponent final : public Component {
public:
    TimerWork work;
    void Update() override { work.Tick(GetEngine().GetTime().DeltaTime()); }
};

void BM_EngineFrame(benchmark::State& state) {
    Log::SetSink({});
    Engine engine;
    for (int i = 0; i < Count; ++i)
        engine.ActiveScene().CreateObject("Source")->AddComponent<TimerComponent>();
    engine.RunFrame(Dt);
    for (auto _ : state) engine.RunFrame(Dt);
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// The same work, the same objects, called in the same order without the engine.
void BM_FlatLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<TimerWork>> items;
    for (int i = 0; i < Count; ++i) items.push_back(std::make_unique<TimerWork>());
    float dt = Dt;
    for (auto _ : state) {
        for (auto& item : items) item->Tick(dt);
        benchmark::DoNotOptimize(items.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(BM_FlatLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace islands
