#include "Tools/galgame/LintCommand.h"

#include <filesystem>

#include "Tools/galgame/GameLinter.h"

#ifndef GALGAME_DEFAULT_GAME_DIR
#define GALGAME_DEFAULT_GAME_DIR "Assets"
#endif

namespace GalgameTool {
namespace {

constexpr const char* Usage = "usage: galgame lint [--game DIR]";

}  // namespace

int RunLintCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    std::filesystem::path gameFolder = GALGAME_DEFAULT_GAME_DIR;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--game" && i + 1 < arguments.size()) {
            gameFolder = arguments[++i];
            continue;
        }
        err << "galgame lint: "
            << (arguments[i] == "--game" ? "--game needs a folder" : "unknown argument " + arguments[i])
            << '\n'
            << Usage << '\n';
        return 2;
    }
    std::error_code error;
    if (!std::filesystem::is_directory(gameFolder / "Resources", error)) {
        err << "galgame lint: " << gameFolder.string() << " has no Resources folder\n" << Usage << '\n';
        return 2;
    }
    const std::vector<LintProblem> problems = GameLinter(gameFolder).Run();
    for (const LintProblem& problem : problems) out << problem.ToLine() << '\n';
    if (problems.empty()) {
        out << "lint: no problems in " << gameFolder.string() << '\n';
    } else {
        out << "lint: " << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " in "
            << gameFolder.string() << '\n';
    }
    return problems.empty() ? 0 : 1;
}

}  // namespace GalgameTool
