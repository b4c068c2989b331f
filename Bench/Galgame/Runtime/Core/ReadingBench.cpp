// The reading comforts' costs: one rollback snapshot (time and memory), the read-lines store with 100,000
// lines (load, save, file size), and one skip step of a line on the demo's story screen.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "../BenchDataFolder.h"
#include "Engine/App/GameSession.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/DataDirectory.h"
#include "Engine/Scene/World.h"
#include "Galgame/Runtime/Core/GalgameController.h"
#include "Galgame/Runtime/Core/GalgameRuntimeState.h"
#include "Galgame/Runtime/Core/GalgameStoryReading.h"
#include "Galgame/Runtime/GalgameComponents.h"
#include "Galgame/Runtime/Save/GalgameReadLineStore.h"
#include "Galgame/Runtime/Save/GalgameSaveDataFactory.h"
#include "Galgame/Runtime/UI/GalgameDialogueView.h"

using namespace GalgameFramework;
namespace fs = std::filesystem;

namespace {

// A data folder of its own for the benchmark's lifetime, with the log silenced.
class BenchEnvironment : public BenchSupport::BenchDataFolder {
public:
    BenchEnvironment() : BenchDataFolder("galgame-reading-bench-") {}
};

std::size_t HeapBytes(const std::string& text) {
    return text.capacity() > 15 ? text.capacity() + 1 : 0;  // beyond the small-string buffer
}

// What one snapshot holds in memory: the record and every string and list it owns.
std::size_t SnapshotBytes(const GalgameSaveData& data) {
    std::size_t bytes = sizeof(GalgameSaveData);
    for (const std::string* text :
         {&data.scriptResourcePath, &data.backgroundKey, &data.cgKey, &data.bgmKey, &data.objectiveText,
          &data.progressText, &data.savedAt, &data.thumbnailResourcePath})
        bytes += HeapBytes(*text);
    bytes += data.variables.capacity() * sizeof(GalgameVariableEntry);
    for (const auto& entry : data.variables) bytes += HeapBytes(entry.key) + HeapBytes(entry.value);
    bytes += data.characters.capacity() * sizeof(GalgameCharacterState);
    for (const auto& character : data.characters)
        bytes +=
            HeapBytes(character.actor) + HeapBytes(character.resourceKey) + HeapBytes(character.position);
    bytes += data.unlockedCgs.capacity() * sizeof(std::string);
    for (const auto& key : data.unlockedCgs) bytes += HeapBytes(key);
    return bytes;
}

// A story state of `variables` variables, three characters on stage and a few CGs, as a line of a
// mid-sized story sees it.
GalgameRuntimeState StoryState(int variables) {
    GalgameRuntimeState state;
    for (int i = 0; i < variables; ++i) state.SetVariable("flag_" + std::to_string(i), std::to_string(i % 3));
    state.SetCharacter("若溪", "ruoxi_smile", "left");
    state.SetCharacter("校医", "doctor_normal", "right");
    state.SetCharacter("管理员", "librarian_normal", "center");
    for (int i = 0; i < 5; ++i) state.UnlockCg("cg_" + std::to_string(i));
    state.SetCurrentBackgroundKey("infirmary_evening");
    state.SetCurrentBgmKey("rain_theme");
    return state;
}

void BM_RollbackSnapshot(benchmark::State& run) {
    GalgameRuntimeState state = StoryState(static_cast<int>(run.range(0)));
    std::size_t bytes = 0;
    for (auto _ : run) {
        GalgameSaveData snapshot =
            GalgameSaveDataFactory::Create("Galgame/Scripts/demo", nullptr, 321, &state, "找到她", "第一章");
        bytes = SnapshotBytes(snapshot);
        benchmark::DoNotOptimize(snapshot);
    }
    run.counters["snapshotBytes"] = static_cast<double>(bytes);
    run.counters["bytesFor120Lines"] = static_cast<double>(bytes * 120);
}
BENCHMARK(BM_RollbackSnapshot)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

GalgameReadLineStore StoreOf(int lines) {
    GalgameReadLineStore store;
    for (int i = 0; i < lines; ++i)
        store.MarkRead(GalgameReadLineStore::Fingerprint("Galgame/Scripts/demo", "若溪",
                                                         "第 " + std::to_string(i) + " 句"));
    return store;
}

void BM_ReadLinesLoad100k(benchmark::State& run) {
    BenchEnvironment environment;
    GalgameReadLineStore written = StoreOf(100000);
    written.Save();
    for (auto _ : run) {
        GalgameReadLineStore store;
        store.Load();
        benchmark::DoNotOptimize(store.Count());
    }
    run.counters["fileBytes"] =
        static_cast<double>(fs::file_size(environment.folder / GalgameReadLineStore::FileName));
}
BENCHMARK(BM_ReadLinesLoad100k)->Unit(benchmark::kMillisecond);

void BM_ReadLinesSave100k(benchmark::State& run) {
    BenchEnvironment environment;
    GalgameReadLineStore store = StoreOf(100000);
    int line = 0;
    for (auto _ : run) {
        store.MarkRead(static_cast<std::uint64_t>(++line));  // something new to write each time
        benchmark::DoNotOptimize(store.Save());
    }
}
BENCHMARK(BM_ReadLinesSave100k)->Unit(benchmark::kMillisecond);

// One skip step on the demo's story screen: the line shown whole, then the next one run and shown. At a
// choice (where skip would stop) the story starts over, outside the timing.
void BM_SkipStepOfALine(benchmark::State& run) {
    BenchEnvironment environment;
    RegisterGalgameComponents();
    Engine::GameSession session;
    Engine::GameSessionOptions options{.gameFolder = fs::path(GALGAME_SOURCE_DIR) / "Assets",
                                       .startScene = "LunveroDirectorCut",
                                       .dataFolder = environment.folder};
    if (!session.Start(options)) {
        run.SkipWithError("the demo's story scene does not start");
        return;
    }
    auto* controller = session.GetWorld().FindFirstObjectOfType<GalgameController>();
    GalgameStoryReading& reading = *controller->Reading();
    GalgameDialogueView* dialogue = controller->dialogueView.Get();
    for (auto _ : run) {
        if (dialogue == nullptr || !dialogue->AcceptsAdvance()) {
            run.PauseTiming();
            controller->RestartStory();
            reading.HandleAction(GalgameStoryAction::Advance);  // ends the opening
            run.ResumeTiming();
        }
        if (dialogue != nullptr && dialogue->IsTyping()) dialogue->CompleteTyping();
        reading.HandleAction(GalgameStoryAction::Advance);
    }
}
BENCHMARK(BM_SkipStepOfALine)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace
