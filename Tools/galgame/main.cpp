/*
 * Dispatches the galgame command line: it registers the components and the font folder, then hands
 * the remaining words to one command. Without a command word, or with a leading option, it plays
 * the game in a window. Help and version are answered first, so they never start a command. The
 * window path first takes out the developer and story start options, which the window's own parser
 * does not know, and passes the rest on.
 */
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Utf8Path.h"
#include "Engine/Platform/CommandLineArguments.h"
#include "Engine/Platform/FontFolders.h"
#include "Galgame/Runtime/Core/GalgameDeveloperMode.h"
#include "Galgame/Runtime/GalgameComponents.h"
#include "Tools/galgame/CommandLine.h"
#include "Tools/galgame/DefaultGameFolder.h"
#include "Tools/galgame/DumpCommand.h"
#include "Tools/galgame/ExploreCommand.h"
#include "Tools/galgame/GameWindowIdentity.h"
#include "Tools/galgame/HeadlessCommand.h"
#include "Tools/galgame/LintCommand.h"
#include "Tools/galgame/PackageCommand.h"
#include "Tools/galgame/StartOptions.h"
#include "Tools/galgame/StarterSceneCommand.h"
#include "Tools/galgame/TestCommand.h"
#include "Tools/galgame/WindowCommand.h"

#ifndef GALGAME_VERSION
// Used when the build does not define a version.
#define GALGAME_VERSION "unknown"
#endif

namespace {

// The command words and their usage lines; the window command has no word.
struct CommandUsage {
    std::string_view word;
    std::string_view usage;
};

// The table serves help only; running a command is decided by the chain in main. A new command
// needs both, or its --help is passed on to the command instead of being answered here.
constexpr CommandUsage Usages[] = {
    {"dump", GalgameTool::DumpUsage},    {"lint", GalgameTool::LintUsage},
    {"run", GalgameTool::HeadlessUsage}, {"create-starter-scene", GalgameTool::StarterSceneUsage},
    {"test", GalgameTool::TestUsage},    {"explore", GalgameTool::ExploreUsage},
    {"play", GalgameTool::WindowUsage},  {"package", GalgameTool::PackageUsage},
};

// The result points into the constant table and stays valid for the whole run; it is null for an
// unknown word.
const CommandUsage* FindUsage(std::string_view word) {
    for (const CommandUsage& entry : Usages) {
        if (entry.word == word) return &entry;
    }
    return nullptr;
}

void WriteAllUsages(std::ostream& out) {
    GalgameTool::WriteUsage(out, GalgameTool::WindowUsage);
    for (const CommandUsage& entry : Usages) {
        // The play line is skipped because the window usage was already written first, without a
        // command word.
        if (entry.word != "play") GalgameTool::WriteUsage(out, entry.usage, true);
    }
    out << "       galgame help COMMAND | galgame COMMAND --help | galgame --version\n";
}

// `galgame help [COMMAND]`: the usage of one command, or of all.
int Help(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        WriteAllUsages(std::cout);
        return 0;
    }
    // Only the first word is looked up; further words are ignored.
    const CommandUsage* found = FindUsage(arguments[0]);
    if (found == nullptr) {
        std::cerr << "galgame help: no command " << arguments[0] << " (see galgame --help)\n";
        return 2;
    }
    GalgameTool::WriteUsage(std::cout, found->usage);
    return 0;
}

// Matches at any position, so "lint --game --help" also asks for help, although the word stands
// where a folder would.
bool AsksForHelp(const std::vector<std::string>& arguments) {
    return std::any_of(arguments.begin(), arguments.end(),
                       [](const std::string& word) { return word == "--help" || word == "-h"; });
}

// The window command, with the story start of --label and --set: the story scene opens at once unless
// --scene names another.
int PlayInWindow(std::vector<std::string> arguments) {
    // Developer mode is the story screen's, so the flag is taken here and not by the window.
    if (auto dev = std::find(arguments.begin(), arguments.end(), "--dev"); dev != arguments.end()) {
        // Set before the window command runs, so the mode is already on when the first scene
        // starts.
        GalgameFramework::GalgameDeveloperMode::ForceOn(true);
        arguments.erase(dev);
    }
    // Must run before the window command, whose parser would refuse --label and --set as unknown
    // options.
    auto start = GalgameTool::TakeStartOptions(arguments);
    if (!start) {
        std::cerr << "galgame: " << start.error() << '\n';
        GalgameTool::WriteUsage(std::cerr, GalgameTool::WindowUsage);
        return 2;
    }
    // There are two layers here: the outer one says whether the options were well formed, the
    // inner one whether a story start was asked for at all.
    if (*start) {
        auto has = [&](std::string_view option) {
            return std::find(arguments.begin(), arguments.end(), option) != arguments.end();
        };
        // The game folder is only looked up here, to find its story scene. The --game option stays
        // in the arguments, because the window command reads it again.
        std::filesystem::path game = GalgameTool::DefaultGameFolder();
        if (auto found = std::find(arguments.begin(), arguments.end(), "--game");
            found != arguments.end() && found + 1 != arguments.end())
            game = Engine::PathFromUtf8(*(found + 1));
        // An explicit --scene wins. Otherwise the story scene is appended as if it had been typed,
        // and nothing is added when no such scene is found.
        if (std::string scene = GalgameTool::StorySceneName(game); !has("--scene") && !scene.empty())
            arguments.insert(arguments.end(), {"--scene", scene});
        // Left in place before the window command starts any scene, so the request is there when
        // the story scene opens.
        GalgameFramework::GalgameStartRequest::Request(**start);
    }
    // The empty builder means that a folder without a scene list shows an empty canvas.
    return GalgameTool::RunWindowCommand(arguments, {}, GalgameTool::ReadGameWindowIdentity);
}

}  // namespace

int main(int argc, char** argv) {
    // Scene files name the game's components by type; they must be known before any scene loads.
    GalgameFramework::RegisterGalgameComponents();
    Engine::SetBundledFontFolder(GalgameTool::BundledFontFolder());
    const std::vector<std::string> words = Engine::Utf8Arguments(argc, argv);
    // Drops the program name: "galgame lint a" leaves "lint" and "a". An empty argument list is
    // possible and must not be stepped past.
    const std::vector<std::string> all(words.empty() ? words.end() : words.begin() + 1, words.end());
    // Has to come before the test for a leading "--", which would send --help to the window.
    if (!all.empty() && (all[0] == "--help" || all[0] == "-h")) return Help({});
    if (!all.empty() && all[0] == "--version") {
        std::cout << "galgame " << GALGAME_VERSION << '\n';
        return 0;
    }
    // No command word: play the game in a window.
    if (all.empty() || std::string_view(all[0]).starts_with("--")) return PlayInWindow(all);
    // A view into the constant list above, which outlives it.
    std::string_view command = all[0];
    std::vector<std::string> arguments(all.begin() + 1, all.end());
    // Handled apart because "help" has no entry in the usage table.
    if (command == "help") return Help(arguments);
    // Answers for a known command before it runs, so asking for help has no side effects. An
    // unknown word falls through to the error at the end.
    if (const CommandUsage* found = FindUsage(command); found != nullptr && AsksForHelp(arguments)) {
        GalgameTool::WriteUsage(std::cout, found->usage);
        return 0;
    }
    if (command == "dump") return GalgameTool::RunDumpCommand(arguments, std::cout, std::cerr);
    if (command == "lint") return GalgameTool::RunLintCommand(arguments, std::cout, std::cerr);
    if (command == "explore") return GalgameTool::RunExploreCommand(arguments, std::cout, std::cerr);
    if (command == "test") return GalgameTool::RunTestCommand(arguments, std::cout, std::cerr);
    if (command == "run") return GalgameTool::RunHeadlessCommand(arguments, std::cin, std::cout, std::cerr);
    if (command == "create-starter-scene")
        return GalgameTool::RunStarterSceneCommand(arguments, std::cout, std::cerr);
    // The command word is already removed, so "galgame play --dev" and "galgame --dev" take the
    // same path.
    if (command == "play") return PlayInWindow(arguments);
    if (command == "package") return GalgameTool::RunPackageCommand(arguments, std::cerr);
    std::cerr << "galgame: unknown command " << command << " (see galgame --help)\n";
    // The same status as for bad arguments, apart from the 1 that commands return for a failed
    // run.
    return 2;
}
