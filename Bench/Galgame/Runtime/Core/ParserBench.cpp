// Parsing a long generated story: lines per second and the memory a parsed command holds.
//
//     build/bench/ParserBench --benchmark_counters_tabular=true
//
// The script mixes say lines, narration, stage and variable commands, labels, comments, choice groups and a
// hotspot group, with one @include of a distinct 20-line chapter file every 1,000 lines. The chapters are
// served from a temporary folder that is the resource store's only root.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Resources/ResourceStore.h"
#include "Galgame/Runtime/Core/NovelScriptParser.h"

namespace {

using GalgameFramework::NovelCommand;
using GalgameFramework::NovelScript;

constexpr int LinesPerInclude = 1000;
constexpr int ChapterLines = 20;

// The twenty lines of a repeating block of story, before numbering.
const char* const StoryLines[] = {
    "# scene_{n}",
    "@bg classroom_{n}",
    "@char lin lin_smile left",
    "林晓: \"早上好，今天的雨下得真大。\"",
    "窗外的雨打在玻璃上，教室里只剩下我们两个人。",
    "我: 嗯……你也没带伞吗？",
    "@set visited_{n} true",
    "// 分支从这里开始",
    "@choice \"去图书馆\" -> library_{n}",
    "@choice \"回家\" -> home_{n} if visited_{n} == true",
    "@choice \"留在教室\" -> stay_{n}",
    "",
    "@if score >= 3 -> good_{n}",
    "@wait 0.5",
    "林晓: 那我们一起走吧。",
    "@hotspot \"门\" 0.1 0.2 0.3 0.4 -> door_{n}",
    "@hotspot \"窗\" 0.5 0.5 0.2 0.2 -> window_{n} if opened == 1",
    "@sfx rain",
    "@objective \"找到回家的路\"",
    "@jump scene_{n}",
};

std::string Numbered(std::string line, int n) {
    const std::string number = std::to_string(n);
    for (std::size_t at = line.find("{n}"); at != std::string::npos;
         at = line.find("{n}", at + number.size())) {
        line.replace(at, 3, number);
    }
    return line;
}

class TempRoot {
public:
    TempRoot()
        : path(std::filesystem::temp_directory_path() /
               ("galgame-parser-bench-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~TempRoot() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::path file = path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    std::filesystem::path path;
};

struct Fixture {
    TempRoot root;
    Engine::ResourceStore store;
    std::map<int, std::string> scripts;

    Fixture() : store({root.path}) {}

    // A script of `lines` lines; chapter files are written the first time they are needed.
    const std::string& Script(int lines) {
        auto found = scripts.find(lines);
        if (found != scripts.end()) return found->second;
        std::string text;
        text.reserve(static_cast<std::size_t>(lines) * 48);
        for (int i = 0; i < lines; ++i) {
            if (i % LinesPerInclude == LinesPerInclude - 1) {
                int chapter = i / LinesPerInclude;
                WriteChapter(chapter);
                text += "@include Bench/Chapters/chapter_" + std::to_string(chapter) + "\n";
            } else {
                int block = i / ChapterLines;
                text += Numbered(StoryLines[i % ChapterLines], block) + "\n";
            }
        }
        return scripts.emplace(lines, std::move(text)).first->second;
    }

    void WriteChapter(int chapter) const {
        std::string text;
        for (int i = 0; i < ChapterLines; ++i) text += Numbered(StoryLines[i], 1000000 + chapter) + "\n";
        root.Write("Bench/Chapters/chapter_" + std::to_string(chapter) + ".txt", text);
    }
};

Fixture& SharedFixture() {
    static Fixture fixture;
    return fixture;
}

std::size_t HeapBytes(const std::string& text) {
    return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

template <class Record>
std::size_t OptionHeapBytes(const Record& option);

template <>
std::size_t OptionHeapBytes(const GalgameFramework::NovelChoice& choice) {
    return HeapBytes(choice.text) + HeapBytes(choice.targetLabel) + HeapBytes(choice.conditionVariable) +
           HeapBytes(choice.conditionOperator) + HeapBytes(choice.conditionValue);
}

template <>
std::size_t OptionHeapBytes(const GalgameFramework::NovelHotspot& hotspot) {
    return HeapBytes(hotspot.text) + HeapBytes(hotspot.targetLabel) + HeapBytes(hotspot.spriteResourcePath) +
           HeapBytes(hotspot.conditionVariable) + HeapBytes(hotspot.conditionOperator) +
           HeapBytes(hotspot.conditionValue);
}

template <class Record>
std::size_t OptionsHeapBytes(const std::vector<Record>& list) {
    std::size_t bytes = 0;
    for (const Record& item : list) bytes += OptionHeapBytes(item);
    return bytes;
}

// Everything the script keeps for its commands: the compact command tables (with unused capacity), the
// options' texts that do not fit in place, and an estimate of the label index's nodes and buckets.
std::size_t BytesHeld(const NovelScript& script) {
    std::size_t bytes = script.Commands().HeldBytes();
    for (const NovelCommand& command : script.Commands()) {
        bytes += OptionsHeapBytes(command.choices) + OptionsHeapBytes(command.hotspots);
    }
    const auto& labels = script.LabelIndices();
    bytes += labels.bucket_count() * sizeof(void*);
    for (const auto& [label, index] : labels) {
        bytes += sizeof(void*) + sizeof(std::size_t) + sizeof(std::pair<const std::string, std::int32_t>) +
                 HeapBytes(label);
    }
    return bytes;
}

void ParseGeneratedScript(benchmark::State& state) {
    Fixture& fixture = SharedFixture();
    Engine::ScopedCurrent<Engine::ResourceStore> scope(fixture.store);
    const std::string& text = fixture.Script(static_cast<int>(state.range(0)));

    Engine::LogCapture log;  // the generated script must parse cleanly; a message would mean a broken fixture
    std::shared_ptr<NovelScript> script;
    for (auto _ : state) {
        // Freeing the previous script is not part of parsing this one.
        state.PauseTiming();
        script.reset();
        state.ResumeTiming();
        script = GalgameFramework::NovelScriptParser::Parse("bench", text);
        benchmark::DoNotOptimize(script.get());
    }
    const int includes = static_cast<int>(state.range(0)) / LinesPerInclude;
    const double scriptLines = static_cast<double>(state.range(0)) + includes * (ChapterLines + 3);
    state.counters["lines_per_second"] = benchmark::Counter(
        scriptLines * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["commands"] = static_cast<double>(script->Count());
    state.counters["bytes_per_command"] = static_cast<double>(BytesHeld(*script)) / script->Count();
    state.counters["log_lines"] = static_cast<double>(log.Entries().size() / state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(text.size()) * state.iterations());
}

}  // namespace

BENCHMARK(ParseGeneratedScript)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
