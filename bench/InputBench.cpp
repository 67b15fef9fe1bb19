/*
 * Measures the input path at three points: parsing a script's text, playing a parsed script while
 * recording it, and taking a burst of device events. The first two share MakeScript's generated
 * text, and the frame benchmarks begin each frame on the Input before feeding it and read it
 * afterwards.
 */
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>

#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptPlayer.h"

namespace islands {
namespace {

// A long test run: one entry of each kind in turn, a few per frame.
std::string MakeScript(int lines) {
    const char* commands[] = {"key W down",       "look 3.25 -1.5", "move 0.5 1", "pointer 640 360",
                              "click Shop/Close", "key W up",       "tap Space"};
    std::string text;
    for (int i = 0; i < lines; ++i) {
        text += (i % 5 == 0) ? fmt::format("time {} ", i / 300.0) : fmt::format("frame {} ", i / 4);
        text += commands[i % 7];
        text += '\n';
    }
    return text;
}

void BM_InputScriptParse(benchmark::State& state) {
    const std::string text = MakeScript(static_cast<int>(state.range(0)));
    std::string error;
    for (auto _ : state) {
        auto script = InputScript::Parse(text, "bench.txt", error);
        benchmark::DoNotOptimize(script);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_InputScriptParse)->Arg(10000);

// One frame of a scripted run, as the engine would do it: begin, play, record, read.
void BM_ScriptedFrame(benchmark::State& state) {
    std::string error;
    const InputScript script = *InputScript::Parse(MakeScript(40000), "bench.txt", error);
    InputScriptPlayer player(script);
    InputRecorder recorder;
    Input input;
    int frame = 0;
    for (auto _ : state) {
        // The 40000 lines reach frame 9999, after which the script starts over. Player, recorder
        // and frame number go back together, with the clock paused so the copying is not measured.
        if (player.Finished()) {
            state.PauseTiming();
            player = InputScriptPlayer(script);
            recorder = InputRecorder();
            frame = 0;
            state.ResumeTiming();
        }
        input.BeginFrame();
        // Frame and time must agree at 60 frames a second, since the script holds entries of both
        // kinds.
        player.Apply(frame, frame / 60.0, input);
        recorder.Record(frame, input);
        benchmark::DoNotOptimize(input.MoveAxis());
        benchmark::DoNotOptimize(input.GetKeyDown(Key::Space));
        ++frame;
    }
}
BENCHMARK(BM_ScriptedFrame);

// A busy frame from a device: twenty events, then the reads game code makes.
void BM_InputFrameWithTwentyEvents(benchmark::State& state) {
    Input input;
    for (auto _ : state) {
        input.BeginFrame();
        for (int i = 0; i < 5; ++i) {
            input.AddLook({1.0f, -0.5f});
            input.SetPointer({640.0f + i, 360.0f});
            // W goes down on rounds 0, 2 and 4 and up on 1 and 3, so it changes within the frame
            // and ends held. Mouse0 is only pressed again and again.
            input.SetKey(Key::W, i % 2 == 0);
            input.SetKey(Key::Mouse0, true);
        }
        benchmark::DoNotOptimize(input.MoveAxis());
        benchmark::DoNotOptimize(input.LookDelta());
        benchmark::DoNotOptimize(input.GetKey(Key::Mouse0));
    }
}
BENCHMARK(BM_InputFrameWithTwentyEvents);

}  // namespace
}  // namespace islands
