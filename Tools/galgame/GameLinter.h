#pragma once

#include <filesystem>
#include <vector>

#include "Tools/galgame/LintFinding.h"
#include "Tools/galgame/LintMessages.h"

namespace GalgameTool {

// Checks a game folder the way the game would meet it, without playing it: the text files' encoding, the
// runtime configuration, the default script with its includes line by line (ScriptLineChecks), the four
// presentation configs and what they name, the scene build list and scene files, and what the script names:
// pictures, music and effects, labels to jump to, scenes to load.
class GameLinter {
public:
    GameLinter(std::filesystem::path gameFolder, LintLanguage language)
        : gameFolder(std::move(gameFolder)), language(language) {}

    // Every finding, in the order the checks meet them.
    std::vector<LintFinding> Run();

private:
    std::filesystem::path gameFolder;
    LintLanguage language;
};

}  // namespace GalgameTool
