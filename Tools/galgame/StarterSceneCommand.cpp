/*
 * Writes the starter story scene to the file named on the command line. Arguments are checked
 * first, then an existing file, then the write itself, and each stage returns on failure, so
 * nothing is written until the earlier ones pass.
 */
#include "Tools/galgame/StarterSceneCommand.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "Tools/galgame/CommandLine.h"
#include "Tools/galgame/GalgameStarterScene.h"

namespace GalgameTool {

int RunStarterSceneCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    bool force = false;
    std::optional<std::filesystem::path> file;
    // Words from "--" on are options here; "-x" names a file.
    const auto error = CommandLine("--").Flag("--force", force).Operand(file).Parse(arguments);
    // With no parse error the operand is set, so reading it is valid; an empty path then counts as
    // no file given.
    if (error || file->empty()) {
        const std::string why =
            !error || error->kind == CommandLineError::Kind::MissingOperand ? "no file given"
            : error->kind == CommandLineError::Kind::ExtraOperand           ? "more than one file given"
                                                                  : "unknown option " + error->argument;
        return RefuseCommandLine(err, "galgame create-starter-scene", why, StarterSceneUsage);
    }
    std::error_code ignored;
    // The error-code overload doesn't throw. If the lookup fails it returns false, and the write
    // goes ahead and reports its own failure.
    if (!force && std::filesystem::exists(*file, ignored)) {
        err << "galgame create-starter-scene: " << file->string()
            << " already exists; pass --force to replace it\n";
        return 1;
    }
    if (auto written = GalgameStarterScene::Write(*file); !written) {
        err << "galgame create-starter-scene: cannot write " << file->string() << ": " << written.error()
            << "\n";
        return 1;
    }
    out << "Wrote the story scene to " << file->string() << "; name it in Scenes/scenes.json to play it.\n";
    return 0;
}

}  // namespace GalgameTool
