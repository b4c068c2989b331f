#include "Tools/galgame/LintCommand.h"

#include <filesystem>

#include "Tools/galgame/CommandLine.h"
#include "Tools/galgame/DefaultGameFolder.h"
#include "Tools/galgame/GameLinter.h"

namespace GalgameTool {
namespace {

int Refuse(std::ostream& err, const std::string& why) {
    err << "galgame lint: " << why << '\n';
    WriteUsage(err, LintUsage);
    return 2;
}

}  // namespace

int RunLintCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    std::filesystem::path gameFolder = DefaultGameFolder();
    if (auto error = CommandLine().Value("--game", gameFolder).Parse(arguments)) {
        return Refuse(err, error->kind == CommandLineError::Kind::MissingValue
                               ? "--game needs a folder"
                               : "unknown argument " + error->argument);
    }
    std::error_code ignored;
    if (!std::filesystem::is_directory(gameFolder / "Resources", ignored))
        return Refuse(err, gameFolder.string() + " has no Resources folder");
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
