#include "Tools/galgame/PackageCommand.h"

#include <cstdlib>
#include <filesystem>

#if !defined(_WIN32)
#include <sys/wait.h>
#endif

#ifndef GALGAME_SOURCE_DIR
#define GALGAME_SOURCE_DIR "."
#endif

namespace GalgameTool {
namespace {

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    quoted += '\'';
    return quoted;
}

}  // namespace

int RunPackageCommand(const std::vector<std::string>& arguments, std::ostream& err) {
    const std::filesystem::path packager = std::filesystem::path(GALGAME_SOURCE_DIR) / "scripts" / "package";
    std::error_code error;
    if (!std::filesystem::is_regular_file(packager, error)) {
        err << "galgame package: the packager " << packager.string()
            << " is not there; packages are made from a source checkout\n";
        return 1;
    }
    std::string command = ShellQuoted(packager.string());
    for (const std::string& argument : arguments) {
        command += ' ';
        command += ShellQuoted(argument);
    }
    const int status = std::system(command.c_str());
    if (status == 0) return 0;
#if defined(WEXITSTATUS)
    if (WIFEXITED(status)) return WEXITSTATUS(status);
#endif
    return 1;
}

}  // namespace GalgameTool
