/*
 * Times TweenManager::Update over a large fixed set of endless tweens with different easings, and
 * over a stream of short tweens that finish and are replaced. The global operator new is replaced
 * to bump one shared counter. Two of the benchmarks read that counter before and after their timed
 * loop and report the difference as an average. The tween callbacks write to local sinks that are
 * handed to DoNotOptimize, so the work can't be removed.
 */
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/tween/AnimationCurve.h"
#include "platform/tween/TweenManager.h"

namespace {
// Atomic because operator new can be called from any thread. Relaxed increments are enough, as
// only the total matters and no other data is ordered by it.
std::atomic<long> Allocations{0};
}  // namespace

// Counts every allocation of this executable, so the steady-state Update can be shown to make none.
[[gnu::noinline]] void* operator new(std::size_t size) {
    Allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// Memory now comes from malloc, so both delete forms have to return it with free.
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using islands::Ease;
using islands::LoopType;
using islands::TweenManager;

constexpr int TweenCount = 10000;
constexpr float Frame = 1.0f / 60.0f;

// Endless tweens, so the set stays the same size however long the benchmark runs.
void BM_UpdateFloatTweens(benchmark::State& state) {
    TweenManager tweens;
    float sink = 0.0f;
    for (int i = 0; i < TweenCount; ++i) {
        // Durations run from 1 s to 10.999 s (i = 9999), which spreads the loop ends over many
        // frames instead of having all tweens turn at once.
        tweens.To(0.0f, 1.0f, 1.0f + 0.001f * i, [&sink](float v) { sink += v; })
            .SetLoops(-1, LoopType::Yoyo);
    }
    // This update runs before the counter is read, so allocations made by the first update don't
    // count against the steady state.
    tweens.Update(Frame, Frame);
    const long before = Allocations.load();
    for (auto _ : state) {
        tweens.Update(Frame, Frame);
        benchmark::DoNotOptimize(sink);
    }
    state.counters["allocs_per_update"] = benchmark::Counter(
        static_cast<double>(Allocations.load() - before) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * TweenCount);
}
BENCHMARK(BM_UpdateFloatTweens);

// Four-component values with an elastic ease. There is no untimed update here, so the first one is
// part of the timing.
void BM_UpdateColourTweensWithElasticEase(benchmark::State& state) {
    TweenManager tweens;
    glm::vec4 sink{};
    for (int i = 0; i < TweenCount; ++i) {
        tweens
            .To(glm::vec4(0), glm::vec4(1), 1.0f + 0.001f * i, [&sink](glm::vec4 v) { sink += v; })
            .SetEase(Ease::InOutElastic)
            .SetLoops(-1, LoopType::Restart);
    }
    for (auto _ : state) {
        tweens.Update(Frame, Frame);
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * TweenCount);
}
BENCHMARK(BM_UpdateColourTweensWithElasticEase);

void BM_UpdateCurveEasedTweens(benchmark::State& state) {
    TweenManager tweens;
    // The keys overshoot the end value (1.2 at 0.3, 1.05 at 0.8) before settling at 1.
    const islands::AnimationCurve curve(
        {{0.0f, 0.0f}, {0.3f, 1.2f}, {0.6f, 0.9f}, {0.8f, 1.05f}, {1.0f, 1.0f}});
    float sink = 0.0f;
    for (int i = 0; i < TweenCount; ++i) {
        tweens.To(0.0f, 1.0f, 1.0f + 0.001f * i, [&sink](float v) { sink += v; })
            .SetCurve(curve)
            .SetLoops(-1, LoopType::Restart);
    }
    for (auto _ : state) {
        tweens.Update(Frame, Frame);
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * TweenCount);
}
BENCHMARK(BM_UpdateCurveEasedTweens);

// Short tweens replaced as they finish: the cost of starting, completing and reclaiming.
void BM_ChurnShortTweens(benchmark::State& state) {
    TweenManager tweens;
    int completed = 0;
    // Read before any tween exists, so allocations made while the manager fills up are included in
    // the average.
    const long before = Allocations.load();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            // At 1/60 s a frame, 0.05 s lasts about three updates, so roughly 300 tweens are alive
            // once the loop has settled.
            tweens.To(0, 100, 0.05f, [](int v) { benchmark::DoNotOptimize(v); })
                .OnComplete([&completed] { ++completed; });
        }
        tweens.Update(Frame, Frame);
    }
    benchmark::DoNotOptimize(completed);
    state.counters["allocs_per_tween"] =
        benchmark::Counter(static_cast<double>(Allocations.load() - before) /
                           static_cast<double>(state.iterations() * 100));
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_ChurnShortTweens);

}  // namespace
