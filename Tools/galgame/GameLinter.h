#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace GalgameTool {

// One thing an author should fix: where it is ("Galgame/Scripts/demo.txt:12", a config or scene file) and
// what is wrong, with the log level the game itself would report it at ("warning" or "error").
struct LintProblem {
    std::string level;
    std::string where;
    std::string message;

    // "LEVEL: WHERE: MESSAGE", or without WHERE when there is none.
    std::string ToLine() const;
};

// Checks a game folder the way the game would meet it, without playing it: the runtime configuration, the
// default script with its includes, the four presentation configs, the scene build list and scene files,
// and what the script names: pictures, music and effects, labels to jump to, scenes to load; and, from the
// branch explorer, every dead end of the story.
class GameLinter {
public:
    explicit GameLinter(std::filesystem::path gameFolder) : gameFolder(std::move(gameFolder)) {}

    // Every problem found, in the order the checks meet them.
    std::vector<LintProblem> Run();

private:
    void AddDeadEnds(std::vector<LintProblem>& problems) const;

    std::filesystem::path gameFolder;
};

}  // namespace GalgameTool
