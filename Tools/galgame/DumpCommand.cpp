#include "Tools/galgame/DumpCommand.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Core/RecordJson.h"
#include "Engine/Resources/ResourceStore.h"
#include "Galgame/Runtime/Core/GalgameScriptLoader.h"

#ifndef GALGAME_DEFAULT_GAME_DIR
#define GALGAME_DEFAULT_GAME_DIR "Assets"
#endif

namespace GalgameTool {
namespace {

constexpr const char* Usage = "usage: galgame dump [--game DIR] SCRIPT";

// Writes each log line to a stream as soon as it is logged, so it keeps its place among other output.
class StreamLogSink : public Engine::LogSink {
public:
    explicit StreamLogSink(std::ostream& stream) : stream(stream), previous(Engine::Log::SetSink(this)) {}
    ~StreamLogSink() override { Engine::Log::SetSink(previous); }
    StreamLogSink(const StreamLogSink&) = delete;
    StreamLogSink& operator=(const StreamLogSink&) = delete;

    void Write(const Engine::LogEntry& entry) override { stream << entry.ToLine() << '\n' << std::flush; }

private:
    std::ostream& stream;
    Engine::LogSink* previous;
};

struct DumpArguments {
    std::filesystem::path gameFolder = GALGAME_DEFAULT_GAME_DIR;
    std::string script;
};

std::optional<DumpArguments> ReadArguments(const std::vector<std::string>& arguments, std::ostream& err) {
    DumpArguments result;
    bool haveScript = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--game") {
            if (i + 1 >= arguments.size()) {
                err << "galgame dump: --game needs a folder\n";
                return std::nullopt;
            }
            result.gameFolder = arguments[++i];
        } else if (argument.starts_with("-") && argument.size() > 1) {
            err << "galgame dump: unknown option " << argument << '\n';
            return std::nullopt;
        } else if (haveScript) {
            err << "galgame dump: more than one script given\n";
            return std::nullopt;
        } else {
            result.script = argument;
            haveScript = true;
        }
    }
    if (!haveScript) {
        err << "galgame dump: no script given\n";
        return std::nullopt;
    }
    std::error_code error;
    if (!std::filesystem::is_directory(result.gameFolder / "Resources", error)) {
        err << "galgame dump: " << result.gameFolder.string() << " has no Resources folder\n";
        return std::nullopt;
    }
    return result;
}

Engine::Json ScriptToJson(const GalgameFramework::NovelScript& script) {
    std::vector<std::pair<std::string, std::int32_t>> labels(script.LabelIndices().begin(),
                                                             script.LabelIndices().end());
    std::sort(labels.begin(), labels.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    Engine::Json labelIndices = Engine::Json::object();
    for (const auto& [label, index] : labels) labelIndices[label] = index;

    Engine::Json json = Engine::Json::object();
    json["name"] = script.Name();
    json["labelIndices"] = std::move(labelIndices);
    json["commands"] = Engine::ToJson(script.Commands());
    return json;
}

}  // namespace

int RunDumpCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    auto parsed = ReadArguments(arguments, err);
    if (!parsed) {
        err << Usage << '\n';
        return 2;
    }
    StreamLogSink sink(err);
    Engine::ResourceStore store({parsed->gameFolder / "Resources"});
    Engine::ScopedResourceStore scope(store);

    std::optional<Engine::TextResource> resolvedText;
    std::string resolvedPath;
    auto script = GalgameFramework::GalgameScriptLoader::Load(std::nullopt, parsed->script, nullptr,
                                                              resolvedText, resolvedPath);
    out << ScriptToJson(*script).dump(2, ' ', false, Engine::Json::error_handler_t::replace) << '\n';
    out.flush();
    return 0;
}

}  // namespace GalgameTool
