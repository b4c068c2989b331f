// Writing and reading one save slot holding 1,000 variables, 50 characters and 200 CGs.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "../BenchDataFolder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/RecordJson.h"
#include "Engine/Platform/DataDirectory.h"
#include "Galgame/Runtime/Core/GalgameRuntimeState.h"
#include "Galgame/Runtime/Save/GalgameSaveDataFactory.h"
#include "Galgame/Runtime/Save/GalgameSaveService.h"

using namespace GalgameFramework;
namespace fs = std::filesystem;

namespace {

// A data folder of its own for the benchmark's lifetime, with the log silenced.
class BenchEnvironment : public BenchSupport::BenchDataFolder {
public:
    BenchEnvironment() : BenchDataFolder("galgame-save-bench-") {}
};

// Fills a runtime state from loop indices alone, so that each call builds the same save and the
// benchmarks measure equal data. Variable 3, for example, holds "值 21", and character 3 goes to
// "right" because 3 is odd.
GalgameSaveData LargeSave() {
    GalgameRuntimeState state;
    for (int i = 0; i < 1000; ++i)
        state.SetVariable("变量_" + std::to_string(i), "值 " + std::to_string(i * 7));
    for (int i = 0; i < 50; ++i) {
        state.SetCharacter("角色_" + std::to_string(i), "character_" + std::to_string(i) + "_smile",
                           i % 2 == 0 ? "left" : "right");
    }
    for (int i = 0; i < 200; ++i) state.UnlockCg("cg_" + std::to_string(i));
    state.SetCurrentBackgroundKey("教室");
    // Matches the last key of the loop above, so the current CG is one of the unlocked ones.
    state.SetCurrentCgKey("cg_199");
    state.SetCurrentBgmKey("theme");
    return GalgameSaveDataFactory::Create("Galgame/Scripts/demo", nullptr, 1234, &state, "找到林的日记",
                                          "第二章");
}

void BM_SaveWrite(benchmark::State& run) {
    BenchEnvironment environment;
    GalgameSaveService service;
    // Built before the loop, so only the call to Save is timed.
    GalgameSaveData data = LargeSave();
    for (auto _ : run) {
        bool written = service.Save(0, &data);
        benchmark::DoNotOptimize(written);
    }
    // Read after the loop, because the file exists only once Save has run. The name ends in 0 to
    // match the slot passed above.
    run.counters["fileBytes"] =
        static_cast<double>(fs::file_size(environment.folder / "galgame_save_slot_0.json"));
}
BENCHMARK(BM_SaveWrite)->Unit(benchmark::kMicrosecond);

// The JSON text alone, without the file system (the flush to disk dominates a real save).
void BM_SaveSerializeOnly(benchmark::State& run) {
    GalgameSaveData data = LargeSave();
    for (auto _ : run) {
        // The string is made anew in each iteration, so its allocation counts towards the time.
        std::string text = Engine::WriteRecord(data);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_SaveSerializeOnly)->Unit(benchmark::kMicrosecond);

void BM_SaveRead(benchmark::State& run) {
    BenchEnvironment environment;
    GalgameSaveService service;
    GalgameSaveData data = LargeSave();
    // Without a written slot the loop would time failing loads, so the benchmark is skipped
    // instead.
    if (!service.Save(0, &data)) {
        run.SkipWithError("the save could not be written");
        return;
    }
    // Lives outside the loop so that the last load can still be checked after timing ends.
    GalgameSaveData loaded;
    for (auto _ : run) {
        bool read = service.TryLoad(0, loaded);
        benchmark::DoNotOptimize(read);
    }
    // The 1000 is LargeSave's variable count, and the two must change together.
    if (loaded.variables.size() != 1000) run.SkipWithError("the save did not read back");
}
BENCHMARK(BM_SaveRead)->Unit(benchmark::kMicrosecond);

// Reading the slot and applying it to a runtime state, as loading a save does.
void BM_SaveReadAndApply(benchmark::State& run) {
    BenchEnvironment environment;
    GalgameSaveService service;
    GalgameSaveData data = LargeSave();
    service.Save(0, &data);
    GalgameRuntimeState state;
    for (auto _ : run) {
        // A fresh object per iteration, unlike in BM_SaveRead, so its construction and destruction
        // are timed too. The state above is kept, so later iterations apply the save over the
        // previous one.
        GalgameSaveData loaded;
        service.TryLoad(0, loaded);
        state.LoadFromSave(&loaded);
        benchmark::DoNotOptimize(state.Variables().Size());
    }
}
BENCHMARK(BM_SaveReadAndApply)->Unit(benchmark::kMicrosecond);

}  // namespace
