#include <cstdio>
#include <string_view>

#include "WindowCommand.h"

namespace {

int PrintUsage() {
    std::fputs("usage: galgame dump [--game DIR] SCRIPT\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // No command word: play the game in a window.
    if (argc < 2 || std::string_view(argv[1]).starts_with("--")) return GalgameTool::RunWindowCommand(argc - 1, argv + 1);
    std::string_view command = argv[1];
    (void)command;
    return PrintUsage();
}
