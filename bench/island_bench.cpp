// One frame of the built-in island with the player harvesting, at the authored number of
// sources and with ten times as many: the frame should grow no faster than the sources.
#include "harvesting/MaterialSource.h"
#include "platform/base/Log.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/Content.h"
#include "platform/content/Template.h"
#include "platform/core/Engine.h"

#include <benchmark/benchmark.h>

namespace islands {
namespace {

void BM_IslandFrame(benchmark::State& state) {
    const int copies = static_cast<int>(state.range(0));
    Log::SetSink({});
    Engine engine;
    Content content;
    if (!content.Load(ISLANDS_CONTENT_DIR, engine) || !engine.LoadScene("Default")) {
        state.SkipWithError("built-in content did not load");
        return;
    }
    engine.RunFrame(1.0f / 60.0f);
    // Extra sources: copies of the authored ones next to them, on the reached chunks.
    std::vector<MaterialSource*> authored;
    engine.ActiveScene().FindComponents(authored, true);
    for (int c = 1; c < copies; ++c) {
        for (MaterialSource* s : authored) {
            const Template* t = content.Assets().Get<Template>(
                s->GetObject().Name().substr(0, s->GetObject().Name().find_first_of("0123456789")));
            if (!t) continue;
            const glm::vec3 p = s->GetTransform().Position() + glm::vec3(0.0f, 0.0f, 0.0f) +
                                glm::vec3(0.37f * c, 0, 0.29f * c);
            content.Instantiate(*t, p, glm::quat(1, 0, 0, 0), s->GetObject().Parent());
        }
    }
    std::vector<MaterialSource*> all;
    engine.ActiveScene().FindComponents(all, true);
    for (int i = 0; i < 60; ++i) engine.RunFrame(1.0f / 60.0f);
    for (auto _ : state) engine.RunFrame(1.0f / 60.0f);
    state.counters["sources"] = static_cast<double>(all.size());
    state.counters["us_per_source"] = benchmark::Counter(
        static_cast<double>(all.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_IslandFrame)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace islands
