#include <benchmark/benchmark.h>

#include "platform/core/Utf8.h"
#include "platform/ui/TextShaping.h"

#include <string>
#include <string_view>

namespace islands {
namespace {

// The longest Arabic text of the island (a storyteller's line), wrapped for a box about
// thirty letters wide: what the HUD pays the first time it draws such a text at a size
// (it keeps the lines for the frames after).
void BM_WrapArabicLine(benchmark::State& state) {
    const std::string text =
        "منذ زمن بعيد كانت هذه الجزر أرضًا واحدة، ثم جاء الطوفان وفرّقها في البحر، ومن يومها "
        "ننتظر من يجمع الخشب والحجر ليعيدها كما كانت.";
    const auto letters = [](std::string_view display) {
        return static_cast<float>(DecodeUtf8(display).size());
    };
    for (auto _ : state) benchmark::DoNotOptimize(WrapForDisplay(text, 30.0f, letters));
}
BENCHMARK(BM_WrapArabicLine);

}  // namespace
}  // namespace islands
