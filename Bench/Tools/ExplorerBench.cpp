// The branch explorer on a generated story of 1,000 labels and 10 variables: at each label a choice sets one
// of the variables to 0 or 1 (or leaves it) and a condition on another picks the next label, so the state
// space is large and the walk stops at its bound. Reports states explored per second.

#include <benchmark/benchmark.h>

#include <string>

#include "Galgame/Runtime/Core/NovelScript.h"
#include "Galgame/Runtime/Core/NovelScriptParser.h"
#include "Tools/galgame/StoryExplorer.h"

namespace {

std::string GeneratedStory(int labels, int variables) {
    std::string text = "# start\n";
    for (int v = 0; v < variables; ++v) text += "@set v" + std::to_string(v) + " 0\n";
    text += "@jump l0\n";
    for (int i = 0; i < labels; ++i) {
        const std::string here = "l" + std::to_string(i);
        const std::string next = i + 1 < labels ? "l" + std::to_string(i + 1) : "finish";
        const std::string skip = i + 2 < labels ? "l" + std::to_string(i + 2) : "finish";
        const std::string v = "v" + std::to_string(i % variables);
        const std::string w = "v" + std::to_string((i * 7 + 3) % variables);
        text += "# " + here + "\n角色: 第" + std::to_string(i) + "句。\n";
        text += "@choice \"是\" -> " + here + "_yes\n@choice \"否\" -> " + here + "_no\n";
        text += "@choice \"跳过\" -> " + skip + " if " + w + " == 1\n";
        text += "# " + here + "_yes\n@set " + v + " 1\n@jump " + next + "\n";
        text +=
            "# " + here + "_no\n@set " + v + " 0\n@if " + w + " == 1 -> " + skip + "\n@jump " + next + "\n";
    }
    text += "# finish\n@endingcard \"完\" 1 Cover\n";
    return text;
}

void ExploreGeneratedStory(benchmark::State& state) {
    const auto script = GalgameFramework::NovelScriptParser::Parse("generated", GeneratedStory(1000, 10));
    const auto maxStates = static_cast<std::size_t>(state.range(0));
    std::size_t states = 0;
    for (auto _ : state) {
        auto report = GalgameTool::StoryExplorer::Explore(*script, 0, nullptr, maxStates);
        states += report.states;
        benchmark::DoNotOptimize(report.endings.size());
    }
    state.counters["states/s"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(ExploreGeneratedStory)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
