#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "Tools/galgame/DumpCommand.h"
#include "Tools/galgame/HeadlessCommand.h"

namespace {

int PrintUsage() {
    std::cerr << "usage: galgame dump [--game DIR] SCRIPT\n";
    std::cerr << "       galgame run --headless --events FILE [--game DIR] [--scene NAME] [--data-dir DIR]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return PrintUsage();
    std::string_view command = argv[1];
    std::vector<std::string> arguments(argv + 2, argv + argc);
    if (command == "dump") return GalgameTool::RunDumpCommand(arguments, std::cout, std::cerr);
    if (command == "run") return GalgameTool::RunHeadlessCommand(arguments, std::cin, std::cout, std::cerr);
    return PrintUsage();
}
