#include "Tools/galgame/DumpCommand.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Core/RecordJson.h"
#include "Engine/Resources/ResourceStore.h"
#include "Galgame/Runtime/Core/GalgameScriptLoader.h"
#include "Tools/galgame/CommandLine.h"
#include "Tools/galgame/DefaultGameFolder.h"

namespace GalgameTool {
namespace {

struct DumpArguments {
    std::filesystem::path gameFolder = DefaultGameFolder();
    std::string script;
};

// Why the command line cannot be used, or nothing when it can.
std::optional<std::string> ReadArguments(const std::vector<std::string>& arguments, DumpArguments& result) {
    using Kind = CommandLineError::Kind;
    const auto error =
        CommandLine().Value("--game", result.gameFolder).Operand(result.script).Parse(arguments);
    if (error) {
        switch (error->kind) {
            case Kind::MissingValue:
                return "--game needs a folder";
            case Kind::ExtraOperand:
                return "more than one script given";
            case Kind::MissingOperand:
                return "no script given";
            default:
                return "unknown option " + error->argument;
        }
    }
    std::error_code ignored;
    if (!std::filesystem::is_directory(result.gameFolder / "Resources", ignored))
        return result.gameFolder.string() + " has no Resources folder";
    return std::nullopt;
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
    DumpArguments parsed;
    if (auto refused = ReadArguments(arguments, parsed)) {
        err << "galgame dump: " << *refused << '\n';
        WriteUsage(err, DumpUsage);
        return 2;
    }
    Engine::ResourceStore store({parsed.gameFolder / "Resources"});
    Engine::ScopedCurrent<Engine::ResourceStore> scope(store);

    std::optional<Engine::TextResource> resolvedText;
    std::string resolvedPath;
    Engine::LogCapture log;
    auto script = GalgameFramework::GalgameScriptLoader::Load(std::nullopt, parsed.script, nullptr,
                                                              resolvedText, resolvedPath);
    for (const std::string& line : log.Lines()) err << line << '\n';
    err.flush();
    out << ScriptToJson(*script).dump(2, ' ', false, Engine::Json::error_handler_t::replace) << '\n';
    out.flush();
    return 0;
}

}  // namespace GalgameTool
