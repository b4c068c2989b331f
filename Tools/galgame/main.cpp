#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "Galgame/Runtime/GalgameComponents.h"
#include "Tools/galgame/CommandLine.h"
#include "Tools/galgame/DumpCommand.h"
#include "Tools/galgame/ExploreCommand.h"
#include "Tools/galgame/HeadlessCommand.h"
#include "Tools/galgame/LintCommand.h"
#include "Tools/galgame/StartOptions.h"
#include "Tools/galgame/StarterSceneCommand.h"
#include "Tools/galgame/TestCommand.h"
#include "Tools/galgame/WindowCommand.h"

namespace {

int PrintUsage() {
    GalgameTool::WriteUsage(std::cerr, GalgameTool::DumpUsage);
    for (std::string_view usage :
         {GalgameTool::WindowUsage, GalgameTool::HeadlessUsage, GalgameTool::LintUsage,
          GalgameTool::TestUsage, GalgameTool::ExploreUsage, GalgameTool::StarterSceneUsage})
        GalgameTool::WriteUsage(std::cerr, usage, true);
    return 2;
}

// The window command, with the story start of --label and --set: the story scene opens at once unless
// --scene names another.
int PlayInWindow(std::vector<std::string> arguments) {
    auto start = GalgameTool::TakeStartOptions(arguments);
    if (!start) {
        std::cerr << "galgame: " << start.error() << '\n';
        GalgameTool::WriteUsage(std::cerr, GalgameTool::WindowUsage);
        return 2;
    }
    if (*start) {
        auto has = [&](std::string_view option) {
            return std::find(arguments.begin(), arguments.end(), option) != arguments.end();
        };
        std::filesystem::path game = GALGAME_DEFAULT_GAME_DIR;
        if (auto found = std::find(arguments.begin(), arguments.end(), "--game");
            found != arguments.end() && found + 1 != arguments.end())
            game = *(found + 1);
        if (std::string scene = GalgameTool::StorySceneName(game); !has("--scene") && !scene.empty())
            arguments.insert(arguments.end(), {"--scene", scene});
        GalgameFramework::GalgameStartRequest::Request(**start);
    }
    return GalgameTool::RunWindowCommand(arguments);
}

}  // namespace

int main(int argc, char** argv) {
    // Scene files name the game's components by type; they must be known before any scene loads.
    GalgameFramework::RegisterGalgameComponents();
    // No command word: play the game in a window.
    if (argc < 2 || std::string_view(argv[1]).starts_with("--")) return PlayInWindow({argv + 1, argv + argc});
    std::string_view command = argv[1];
    std::vector<std::string> arguments(argv + 2, argv + argc);
    if (command == "dump") return GalgameTool::RunDumpCommand(arguments, std::cout, std::cerr);
    if (command == "lint") return GalgameTool::RunLintCommand(arguments, std::cout, std::cerr);
    if (command == "explore") return GalgameTool::RunExploreCommand(arguments, std::cout, std::cerr);
    if (command == "test") return GalgameTool::RunTestCommand(arguments, std::cout, std::cerr);
    if (command == "run") return GalgameTool::RunHeadlessCommand(arguments, std::cin, std::cout, std::cerr);
    if (command == "create-starter-scene")
        return GalgameTool::RunStarterSceneCommand(arguments, std::cout, std::cerr);
    return PrintUsage();
}
