/*
 * Runs the galgame executable found beside the running test binary through the shell, and returns
 * its exit status and both output streams. The streams pass through two files in a temporary
 * folder that lasts only as long as the call.
 */
#include "Support/ToolRun.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "Engine/Resources/ResourceStore.h"
#include "Support/TempFolder.h"

namespace TestSupport {
namespace {

// Inside single quotes the shell has no escape, so a quote closes the word, adds an escaped quote
// and reopens it: it's becomes 'it'\''s'.
std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

ToolRun RunGalgameTool(const std::vector<std::string>& arguments) {
    const std::filesystem::path tool =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "galgame";
    TempFolder output;
    std::string command = Quote(tool.string());
    for (const std::string& argument : arguments) command += " " + Quote(argument);
    // Standard input is /dev/null, so a tool that reads it meets end of file instead of waiting on
    // the terminal.
    command += " </dev/null >" + Quote((output.Path() / "out").string()) + " 2>" +
               Quote((output.Path() / "err").string());
    ToolRun run;
    const int status = std::system(command.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = Engine::ReadWholeFile(output.Path() / "out").value_or("");
    run.err = Engine::ReadWholeFile(output.Path() / "err").value_or("");
    return run;
}

}  // namespace TestSupport
