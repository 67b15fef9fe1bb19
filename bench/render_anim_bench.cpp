// The per-frame costs the island loop adds: a far-chunk check of many renderers against the
// main camera, and the animators of a scene advancing one frame.
#include "platform/anim/Animator.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

#include <benchmark/benchmark.h>

namespace islands {
namespace {

constexpr float Dt = 1.0f / 60.0f;

// Each timed iteration asks every renderer once whether it is visible, and the item count is
// iterations times renderers, so the reported rate is per renderer. Scene building stays outside
// the timed loop.
void BM_RendererIsVisible(benchmark::State& state) {
    Log::SetSink({});
    Engine engine;
    Object* cam = engine.ActiveScene().CreateObject("Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    std::vector<MeshRenderer*> renderers;
    for (int i = 0; i < state.range(0); ++i) {
        Object* o = engine.ActiveScene().CreateObject("Chunk");
        // The objects form a grid of 40 columns, 10 units apart. With 1000 of them, i = 999 gives
        // column 39 and row 24, so both x and z run up to 190, from -200 and -50.
        o->GetTransform().SetLocalPosition({static_cast<float>(i % 40) * 10.0f - 200.0f, 0.0f,
                                            static_cast<float>(i / 40) * 10.0f - 50.0f});
        renderers.push_back(o->AddComponent<MeshRenderer>());
    }
    int seen = 0;
    for (auto _ : state) {
        for (const MeshRenderer* r : renderers) seen += r->IsVisible();
    }
    // Using the sum keeps the compiler from dropping the IsVisible calls as dead work.
    benchmark::DoNotOptimize(seen);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RendererIsVisible)->Arg(1000);

void BM_AnimatorFrame(benchmark::State& state) {
    Log::SetSink({});
    Engine engine;
    AnimationClip clip;
    clip.SetDuration(1.0f);
    clip.SetLoop(true);
    AnimationTrack bob;
    bob.Property = AnimatedProperty::PositionY;
    // The last key returns to the first key's value, so the looping clip has no jump at its end.
    bob.Keys = {{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}};
    clip.AddTrack(bob);
    AnimatorController controller;
    // Nothing in this benchmark sets the trigger, so the move to Hidden is never requested.
    controller.AddParameter({"Hide", AnimatorParameterType::Trigger, {}});
    controller.AddState({"Shown", &clip, 1.0f});
    controller.AddState({"Hidden", nullptr, 1.0f});
    AnimatorTransition t;
    t.From = "Shown";
    t.To = "Hidden";
    t.Conditions.push_back({"Hide", AnimatorConditionMode::True, 0.0f});
    controller.AddTransition(t);
    // The transition names its states and parameter by text, so all of them are added before this
    // call.
    controller.Resolve();
    for (int i = 0; i < state.range(0); ++i) {
        engine.ActiveScene().CreateObject("Pipe")->AddComponent<Animator>()->SetController(
            &controller);
    }
    // One frame runs untimed, which keeps first-frame work out of the measurement.
    engine.RunFrame(Dt);
    for (auto _ : state) engine.RunFrame(Dt);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorFrame)->Arg(1000);

}  // namespace
}  // namespace islands
