#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "Galgame/Runtime/GalgameComponents.h"
#include "Tools/galgame/CommandLine.h"
#include "Tools/galgame/DumpCommand.h"
#include "Tools/galgame/HeadlessCommand.h"
#include "Tools/galgame/LintCommand.h"
#include "Tools/galgame/PackageCommand.h"
#include "Tools/galgame/StarterSceneCommand.h"
#include "Tools/galgame/WindowCommand.h"

namespace {

int PrintUsage() {
    GalgameTool::WriteUsage(std::cerr, GalgameTool::DumpUsage);
    for (std::string_view usage :
         {GalgameTool::WindowUsage, GalgameTool::HeadlessUsage, GalgameTool::LintUsage,
          GalgameTool::StarterSceneUsage, GalgameTool::PackageUsage})
        GalgameTool::WriteUsage(std::cerr, usage, true);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Scene files name the game's components by type; they must be known before any scene loads.
    GalgameFramework::RegisterGalgameComponents();
    // No command word: play the game in a window.
    if (argc < 2 || std::string_view(argv[1]).starts_with("--"))
        return GalgameTool::RunWindowCommand(std::vector<std::string>(argv + 1, argv + argc));
    std::string_view command = argv[1];
    std::vector<std::string> arguments(argv + 2, argv + argc);
    if (command == "dump") return GalgameTool::RunDumpCommand(arguments, std::cout, std::cerr);
    if (command == "lint") return GalgameTool::RunLintCommand(arguments, std::cout, std::cerr);
    if (command == "run") return GalgameTool::RunHeadlessCommand(arguments, std::cin, std::cout, std::cerr);
    if (command == "package") return GalgameTool::RunPackageCommand(arguments, std::cerr);
    if (command == "create-starter-scene")
        return GalgameTool::RunStarterSceneCommand(arguments, std::cout, std::cerr);
    return PrintUsage();
}
