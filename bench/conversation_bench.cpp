// Checking a conversation as it loads: a chain of N lines, each leading to the next and the
// last ending it, listed in order, so every line can end only through all those after it
// (a check that marks one line per pass over the list would take N passes).

#include "platform/base/Log.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/Fields.h"
#include "platform/dialogue/Conversation.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

namespace islands {
namespace {

nlohmann::json Chain(int lines) {
    nlohmann::json j = {{"id", 1}, {"actors", {"A"}}, {"lines", nlohmann::json::array()}};
    for (int i = 0; i < lines; ++i) {
        nlohmann::json line = {{"id", "l" + std::to_string(i)}, {"speaker", "A"}, {"text", "t"}};
        if (i + 1 < lines) line["next"] = "l" + std::to_string(i + 1);
        j["lines"].push_back(std::move(line));
    }
    return j;
}

// Arg: lines in the chain.
void BM_CheckConversationChain(benchmark::State& state) {
    Log::SetSink({});
    const nlohmann::json j = Chain(static_cast<int>(state.range(0)));
    AssetDatabase assets;
    for (auto _ : state) {
        Conversation conversation;
        Fields fields(&j, &assets);
        conversation.Describe(fields);
        if (!fields.Errors().empty()) state.SkipWithError("the chain did not load");
        benchmark::DoNotOptimize(conversation.Lines().data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CheckConversationChain)
    ->RangeMultiplier(4)
    ->Range(250, 16000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
}  // namespace islands
