/*
 * Starts the checkout's packaging script with the caller's arguments, after adding the game's own
 * icon and title where the caller gave none. The game folder is worked out from the same
 * arguments, its window identity is read, and the completed list is quoted word by word into one
 * shell command. The script's exit code becomes the result.
 */
#include "Tools/galgame/PackageCommand.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "Engine/Core/Utf8Path.h"
#include "Tools/galgame/GameWindowIdentity.h"

#if !defined(_WIN32)
#include <sys/wait.h>
#endif

#ifndef GALGAME_SOURCE_DIR
// Without a path from the build, the script and the demo are looked up relative to the current
// directory.
#define GALGAME_SOURCE_DIR "."
#endif

namespace GalgameTool {
namespace {

// Nothing is special to a POSIX shell inside single quotes except the quote itself, which is
// written by closing the string, adding an escaped quote and opening it again: it's becomes
// 'it'\''s'.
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

// The game folder the packager reads: the one --game names, or the checkout's demo.
std::filesystem::path PackagedGame(const std::vector<std::string>& arguments) {
    auto game = std::find(arguments.begin(), arguments.end(), "--game");
    // A trailing --game with no value after it falls back to the demo folder, and the second test
    // keeps the iterator from being read at the end.
    if (game != arguments.end() && game + 1 != arguments.end()) return Engine::PathFromUtf8(*(game + 1));
    return std::filesystem::path(GALGAME_SOURCE_DIR) / "Assets";
}

// Compares whole arguments, so only the option as a separate word is found.
bool Names(const std::vector<std::string>& arguments, std::string_view option) {
    return std::find(arguments.begin(), arguments.end(), option) != arguments.end();
}

// The arguments with the game's window icon as the player's icon (--icon) and its window title as the web
// page's title (--title), unless they name their own.
std::vector<std::string> WithGameIdentity(std::vector<std::string> arguments) {
    const WindowIdentity identity = ReadGameWindowIdentity(PackagedGame(arguments));
    // Option and value go in as two arguments, since each is quoted on its own later. An empty
    // icon or title adds nothing.
    if (!Names(arguments, "--icon") && !identity.iconFile.empty())
        arguments.insert(arguments.end(), {"--icon", Engine::Utf8FromPath(identity.iconFile)});
    if (!Names(arguments, "--title") && !identity.title.empty())
        arguments.insert(arguments.end(), {"--title", identity.title});
    return arguments;
}

}  // namespace

int RunPackageCommand(const std::vector<std::string>& arguments, std::ostream& err) {
    const std::filesystem::path packager = std::filesystem::path(GALGAME_SOURCE_DIR) / "scripts" / "package";
    std::error_code error;
    // The error_code overload keeps a failed file query from throwing; it then counts as a missing
    // packager.
    if (!std::filesystem::is_regular_file(packager, error)) {
        err << "galgame package: the packager " << packager.string()
            << " is not there; packages are made from a source checkout\n";
        return 1;
    }
    std::string command = ShellQuoted(packager.string());
    for (const std::string& argument : WithGameIdentity(arguments)) {
        command += ' ';
        command += ShellQuoted(argument);
    }
    const int status = std::system(command.c_str());
    if (status == 0) return 0;
#if defined(WEXITSTATUS)
    // On POSIX systems the status packs the exit code together with how the process ended, so it
    // has to be unpacked. A packager stopped by a signal, or a shell that could not be started,
    // has no exit code and gives 1.
    if (WIFEXITED(status)) return WEXITSTATUS(status);
#endif
    return 1;
}

}  // namespace GalgameTool
