#include <benchmark/benchmark.h>

#include "platform/audio/AudioClip.h"
#include "platform/window/PrimitiveMesh.h"
#include "platform/window/VoiceMixer.h"

#include <vector>

namespace islands {
namespace {

// One device callback's worth (1024 stereo frames at 48 kHz, about 21 ms of sound) with N
// voices playing 22.05 kHz mono clips at assorted pitches: the mixer's share of the audio
// thread, which must stay far below 21 ms.
void BM_MixCallback(benchmark::State& state) {
    AudioClip clip;
    std::vector<float> samples(22050);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(i % 100) / 100.0f - 0.5f;
    clip.SetSamples(22050, 1, std::move(samples));
    std::vector<AudioBackend::Voice> voices(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < voices.size(); ++i) {
        voices[i].id = i + 1;
        voices[i].clip = &clip;
        voices[i].loop = true;
        voices[i].gain = 0.05f;
        voices[i].pitch = 0.8f + 0.05f * static_cast<float>(i % 9);
    }
    VoiceMixer mixer;
    mixer.SetVoices(voices);
    std::vector<float> out(1024 * 2);
    for (auto _ : state) {
        mixer.Mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 1024 * state.range(0));
}
BENCHMARK(BM_MixCallback)->Arg(1)->Arg(16)->Arg(64);

// Building the shapes the window uploads once at start.
void BM_BuildPrimitives(benchmark::State& state) {
    for (auto _ : state) {
        for (MeshKind kind : {MeshKind::Box, MeshKind::Sphere, MeshKind::Capsule,
                              MeshKind::Cylinder, MeshKind::Plane}) {
            PrimitiveMesh mesh = PrimitiveMesh::Build(kind);
            benchmark::DoNotOptimize(mesh.Vertices().data());
        }
    }
}
BENCHMARK(BM_BuildPrimitives);

}  // namespace
}  // namespace islands
