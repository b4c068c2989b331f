// The story loop: commands executed per second, and the time of a save and of a load up to the shown line.
//
//     build/bench/ExecutorBench --benchmark_counters_tabular=true
//
// - RunUntilInput: a script of labels, variable sets, conditions and jumps that loops without ever waiting,
//   so each run executes the loop guard's 10,000 commands (and logs the guard's error, into a discarding
//   sink). Run through TryJumpToLabel, the public way into the loop.
// - SaveToSlot and LoadFromSlot: a story screen with a stage and a dialogue box, 60 variables, three
//   characters and a background and CG on stage, in a script of about 1,300 commands; the save stands at a
//   line near its end, so loading re-parses the script, restores the state, redraws the stage and runs the
//   line again. Slot files go to a temporary data folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/DataDirectory.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Galgame/Runtime/Core/GalgameController.h"
#include "Galgame/Runtime/Stage/GalgameStageView.h"
#include "Galgame/Runtime/UI/GalgameDialogueView.h"

namespace {

using GalgameFramework::GalgameController;

class DiscardingSink : public Engine::LogSink {
public:
    void Write(const Engine::LogEntry&) override {}
};

// A fresh folder under the system's temporary folder holding the game's resources and the data folder.
class BenchFolder {
public:
    BenchFolder() {
        path =
            std::filesystem::temp_directory_path() / ("galgame-executor-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path / "Resources");
        std::filesystem::create_directories(path / "Data");
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    void WriteResource(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = path / "Resources" / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    std::filesystem::path Resources() const { return path / "Resources"; }
    std::filesystem::path Data() const { return path / "Data"; }

private:
    std::filesystem::path path;
};

constexpr const char* LoopScript =
    "# start\n"
    "旁白: 开始\n"
    "# loop\n"
    "@set visited true\n"
    "@if visited == true -> counted\n"
    "@set never 1\n"
    "# counted\n"
    "@set score 3\n"
    "@if score >= 5 -> done\n"
    "@jump loop\n"
    "# done\n"
    "@end\n";

void BM_RunUntilInput(benchmark::State& benchState) {
    BenchFolder folder;
    folder.WriteResource("Galgame/Scripts/demo.txt", LoopScript);
    Engine::ResourceStore store({folder.Resources()});
    Engine::ScopedCurrent<Engine::ResourceStore> scopedStore(store);
    Engine::ScopedDataDirectory data(folder.Data());
    DiscardingSink sink;
    Engine::ScopedCurrent<Engine::LogSink> silenced(sink);
    {
        Engine::World world;
        auto* controller = Engine::Node::Create("GalgameController")->AddComponent<GalgameController>();
        world.Step(1.0 / 60);  // starts the story: it waits at the first line
        std::int64_t commands = 0;
        for (auto _ : benchState) {
            controller->TryJumpToLabel("loop");
            commands += 10000;
        }
        benchState.counters["commands/s"] =
            benchmark::Counter(static_cast<double>(commands), benchmark::Counter::kIsRate);
    }
}
BENCHMARK(BM_RunUntilInput)->Unit(benchmark::kMicrosecond);

// A long story: 100 scenes of twelve commands, a variable set in each.
std::string LongScript() {
    std::string script =
        "# start\n@bg classroom\n@cg rain\n@char lin lin_smile left\n@char he he_talk right\n"
        "@char kid kid_wave center\n@objective 找到钥匙\n";
    for (int i = 0; i < 60; ++i) script += Engine::Format("@set flag_{0} value_{0}\n", i);
    for (int scene = 0; scene < 100; ++scene) {
        script += Engine::Format("# scene_{0}\n@progress {0}/100\n@set seen_{0} true\n", scene);
        for (int line = 0; line < 8; ++line)
            script +=
                Engine::Format("林晓: 第{0}幕的第{1}句台词，雨还在下，我们站在走廊里说话。\n", scene, line);
        script += "@if never == 1 -> start\n";
    }
    script += "@end\n";
    return script;
}

void BM_SaveAndLoad(benchmark::State& benchState, bool save) {
    BenchFolder folder;
    folder.WriteResource("Galgame/Scripts/demo.txt", LongScript());
    Engine::ResourceStore store({folder.Resources()});
    Engine::ScopedCurrent<Engine::ResourceStore> scopedStore(store);
    Engine::ScopedDataDirectory data(folder.Data());
    DiscardingSink sink;
    Engine::ScopedCurrent<Engine::LogSink> silenced(sink);
    {
        Engine::World world;
        GalgameController* controller = nullptr;
        {
            Engine::LifecycleBatch batch(world);
            Engine::Node* canvas = Engine::Node::Create("Canvas");
            canvas->AddComponent<Engine::Canvas>();
            Engine::Node* stageNode = Engine::Node::Create("Stage", canvas);
            auto* stage = stageNode->AddComponent<GalgameFramework::GalgameStageView>();
            stage->backgroundImage =
                Engine::Node::Create("Background", stageNode)->AddComponent<Engine::Image>();
            stage->cgImage = Engine::Node::Create("CG", stageNode)->AddComponent<Engine::Image>();
            stage->characterLayer = Engine::Node::Create("Characters", stageNode);
            stage->sceneFadeDuration = 0;
            Engine::Node* box = Engine::Node::Create("DialoguePanel", canvas);
            box->AddComponent<Engine::Image>();
            Engine::Node* advance = Engine::Node::Create("AdvanceButton", box);
            advance->AddComponent<Engine::Image>();
            auto* dialogue = box->AddComponent<GalgameFramework::GalgameDialogueView>();
            dialogue->advanceButton = advance->AddComponent<Engine::Button>();
            dialogue->bodyText = Engine::Node::Create("Body", box)->AddComponent<Engine::Text>();
            controller = Engine::Node::Create("GalgameController")->AddComponent<GalgameController>();
        }
        world.Step(1.0 / 60);
        // Near the end of the story: the first line of the last scene.
        controller->TryJumpToLabel("scene_99");
        const int shownLine = controller->CurrentCommandIndex();
        controller->SaveToSlot(0);
        for (auto _ : benchState) {
            if (save) {
                controller->SaveToSlot(0);
            } else {
                controller->LoadFromSlot(0);
            }
        }
        if (controller->CurrentCommandIndex() != shownLine)
            benchState.SkipWithError("the load did not resume the line");
        const auto file = Engine::DataDirectory::FilePath("galgame_save_slot_0.json");
        benchState.counters["file bytes"] = static_cast<double>(std::filesystem::file_size(file));
        benchState.counters["script commands"] = controller->CurrentScript()->Count();
    }
}

void BM_SaveToSlot(benchmark::State& state) {
    BM_SaveAndLoad(state, true);
}
void BM_LoadFromSlot(benchmark::State& state) {
    BM_SaveAndLoad(state, false);
}
BENCHMARK(BM_SaveToSlot)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadFromSlot)->Unit(benchmark::kMicrosecond);

}  // namespace
