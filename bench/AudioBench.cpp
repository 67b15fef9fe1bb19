/*
 * Times two audio costs apart from each other: stepping the AudioSystem over a scene full of
 * sources, and decoding a WAV file already in memory. Scene, clip and file bytes are built ahead
 * of the timed loops, so only the step or the decoding is measured.
 */
#include <benchmark/benchmark.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/WavReader.h"
#include "platform/core/Engine.h"

#include <cstring>
#include <string>
#include <vector>

namespace islands {
namespace {

// One frame of audio bookkeeping with N sources on the island, a quarter of them playing
// looped 3D sounds through a two-level group tree: what every frame of the game pays.
void BM_AudioFrame(benchmark::State& state) {
    Engine engine;
    AudioClip clip;
    // One second of silence, which the sources share through a pointer. Without looping it would
    // run out after 60 steps and leave nothing playing.
    clip.SetSamples(22050, 1, std::vector<float>(22050, 0.0f));
    AudioMixer mixer;
    const AudioMixerGroup* sound = mixer.AddGroup("Sound", mixer.AddGroup("Master"));
    Scene& scene = engine.ActiveScene();
    scene.CreateObject("Camera")->AddComponent<AudioListener>();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Object* o = scene.CreateObject("Speaker");
        // Rows of 40, one unit apart: source 85 stands at x 5, z 2.
        o->GetTransform().SetPosition(
            {static_cast<float>(i % 40), 0.0f, static_cast<float>(i / 40)});
        auto* s = o->AddComponent<AudioSource>();
        s->SetClip(&clip);
        s->SetLoop(true);
        s->SetSpatialBlend(1.0f);
        s->SetOutputGroup(sound);
        s->SetRolloffMode(AudioRolloffMode::Linear);
        s->SetMaxDistance(30.0f);
        if (i % 4 == 0) s->Play();
    }
    AudioSystem& system = engine.Service<AudioSystem>();
    for (auto _ : state) {
        system.Advance(1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
    // Counts silent sources too, so the rate is per source in the scene, not per playing one.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AudioFrame)->Arg(100)->Arg(1000);

// Decoding a 2-second 22.05 kHz mono clip, the longest the game ships.
void BM_WavDecode(benchmark::State& state) {
    const std::uint32_t frames = 44100;
    // A 44-byte header and two bytes per sample, 88244 bytes in all; the samples stay zero.
    std::vector<std::uint8_t> bytes(44 + frames * 2, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&bytes[at], &v, 4); };
    auto put16 = [&](std::size_t at, std::uint16_t v) { std::memcpy(&bytes[at], &v, 2); };
    std::memcpy(&bytes[0], "RIFF", 4);
    // RIFF sizes leave out the eight bytes of the tag and the size field itself, giving 88236
    // here.
    put32(4, static_cast<std::uint32_t>(bytes.size() - 8));
    std::memcpy(&bytes[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, 22050);
    // Bytes per second: 22050 frames of two bytes each. It has to change along with the rate,
    // channels or sample width.
    put32(28, 44100);
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&bytes[36], "data", 4);
    put32(40, frames * 2);
    for (auto _ : state) {
        WavReader::Result r = WavReader::Read(bytes);
        benchmark::DoNotOptimize(r.samples.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_WavDecode);

}  // namespace
}  // namespace islands
