/*
 * Walks a game's story through StoryExplorer and prints the resulting report as text, JSON, a DOT
 * graph or an SVG drawing. ExploreGame sets up the resource store, loads configuration, script and
 * collection in that order, and rewrites the report's places into file names. RunExploreCommand
 * parses the options, calls it, picks the output form and turns the report into an exit code.
 * Drawing an SVG is the one path that needs an outside program.
 */
#include "Tools/galgame/ExploreCommand.h"

#include <charconv>
#include <cstdio>
#include <fstream>

#include "Engine/Core/Log.h"
#include "Engine/Core/ScopedCurrent.h"
#include "Engine/Resources/ResourceStore.h"
#include "Galgame/Runtime/Core/GalgameScriptLoader.h"
#include "Galgame/Runtime/Data/GalgameCollectionConfig.h"
#include "Galgame/Runtime/Data/GalgameConfig.h"
#include "Tools/galgame/CommandLine.h"
#include "Tools/galgame/DefaultGameFolder.h"

namespace GalgameTool {
namespace {

// The DOT text drawn as SVG by graphviz's `dot`; nullopt when it cannot be run.
std::optional<std::string> DrawSvg(const std::string& dot) {
    // The name is derived from a hash of the graph, so different graphs normally get different
    // files in the shared temporary folder.
    const std::filesystem::path input =
        std::filesystem::temp_directory_path() /
        ("galgame-explore-" + std::to_string(std::hash<std::string>{}(dot)) + ".dot");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before dot reads it.
    std::ofstream(input) << dot;
    const std::string command = "dot -Tsvg '" + input.string() + "' 2>/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string svg;
    if (pipe != nullptr) {
        char buffer[4096];
        // Reads until the pipe is empty before pclose; closing early could break dot off in the
        // middle of its output.
        for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            svg.append(buffer, read);
    }
    // A missing dot program usually still gives a valid pipe, because popen starts a shell; the
    // failure then shows in the exit status. The -1 stands for a pipe that could not be opened,
    // and the input file is removed in either case.
    const int status = pipe != nullptr ? pclose(pipe) : -1;
    std::error_code ignored;
    std::filesystem::remove(input, ignored);
    if (status != 0 || svg.empty()) return std::nullopt;
    return svg;
}

// Returns the complaint, or nothing on success. `12x` fails because parsing stops before the end,
// `-5` because an unsigned target takes no sign, and a number too large for size_t through the
// error code. The target may already be changed when `12x` or `0` is refused, so it must not be
// used after a complaint.
std::optional<std::string> ReadCount(const std::string& value, std::size_t& target) {
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), target);
    if (error != std::errc() || end != value.data() + value.size() || target == 0)
        return "--max-states needs a whole number above 0";
    return std::nullopt;
}

}  // namespace

std::optional<ExplorationReport> ExploreGame(const std::filesystem::path& gameFolder, std::size_t maxStates,
                                             std::string& why) {
    Engine::LogCapture quiet;  // the loader's warnings are lint's to report
    Engine::ResourceStore store({gameFolder / "Resources"});
    // Must come before the configuration, script and collection are loaded, since none of those
    // calls is handed the store.
    Engine::ScopedCurrent<Engine::ResourceStore> scope(store);
    auto config = GalgameFramework::GalgameConfig::LoadOrDefault();
    std::optional<Engine::TextResource> text;
    std::string path;
    auto script = GalgameFramework::GalgameScriptLoader::Load(std::nullopt, config->defaultScriptResourcePath,
                                                              config.get(), text, path);
    // An empty script is refused like a missing one, so the start index below is resolved against
    // at least one command.
    if (script == nullptr || script->Count() == 0) {
        why = "no script to explore at Resources/" + config->defaultScriptResourcePath + ".txt";
        return std::nullopt;
    }
    const auto collection = GalgameFramework::GalgameCollectionConfig::Load(config->collectionConfigPath);
    auto report = StoryExplorer::Explore(
        *script, GalgameFramework::GalgameScriptLoader::ResolveStartIndex(script.get(), config.get()),
        &collection, maxStates, config->inlineInputDigitRects.size());
    // Places as the author knows the files: the main script by its resource path, each with ".txt".
    const auto file = [&](const std::string& name) {
        return (name == script->Name() ? path : name) + ".txt";
    };
    // Splits at the last colon, so a colon within the name survives: `intro:12` becomes
    // `intro.txt:12`. A place without a colon is left as it is.
    const auto rename = [&](std::string& where) {
        const std::size_t colon = where.rfind(':');
        if (colon != std::string::npos) where = file(where.substr(0, colon)) + where.substr(colon);
    };
    for (auto& ending : report.endings) rename(ending.where);
    for (auto& dead : report.deadEnds) {
        rename(dead.where);
        // This field holds a bare name with no line number, so it goes through the naming helper
        // directly.
        dead.file = file(dead.file);
    }
    return report;
}

int RunExploreCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    std::filesystem::path game = DefaultGameFolder();
    std::size_t maxStates = DefaultMaxExploredStates;
    std::string format = "text";
    const auto error =
        CommandLine()
            .Value("--game", game)
            .Value("--max-states", [&](const std::string& value) { return ReadCount(value, maxStates); })
            .Value("--format", format)
            .Parse(arguments);
    std::string refusal;
    if (error) {
        // A bad value carries the text from ReadCount as its reason; other kinds are described by
        // the argument itself.
        refusal = error->kind == CommandLineError::Kind::MissingValue ? error->argument + " needs a value"
                  : error->kind == CommandLineError::Kind::BadValue   ? error->reason
                                                                      : "unknown argument " + error->argument;
    } else if (format != "text" && format != "json" && format != "dot" && format != "svg") {
        refusal = "--format is text, json, dot or svg";
    }
    // Both sorts of refusal end here, before the game folder is touched.
    if (!refusal.empty()) {
        err << "galgame explore: " << refusal << '\n';
        WriteUsage(err, ExploreUsage);
        return 2;
    }
    std::string why;
    auto report = ExploreGame(game, maxStates, why);
    if (!report) {
        err << "galgame explore: " << why << '\n';
        return 1;
    }
    if (format == "text") out << report->ToText();
    if (format == "json") out << report->ToJson().dump(2) << '\n';
    if (format == "dot") out << report->ToDot();
    if (format == "svg") {
        auto svg = DrawSvg(report->ToDot());
        if (!svg) {
            err << "galgame explore: SVG needs graphviz's dot program; --format dot gives the graph as "
                   "text\n";
            return 1;
        }
        out << *svg;
    }
    // Goes to the error stream so that JSON, DOT or SVG output stays parseable. The report is
    // still printed, but a cut-off search may have missed dead ends, so the exit code is 1 even
    // when none was found.
    if (report->boundReached) err << "galgame explore: bound reached at " << maxStates << " states\n";
    return report->deadEnds.empty() && !report->boundReached ? 0 : 1;
}

}  // namespace GalgameTool
