#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "Tools/galgame/StoryExplorer.h"

namespace GalgameTool {

constexpr std::string_view ExploreUsage =
    "galgame explore [--game DIR] [--max-states N] [--format text|json|dot|svg]";

// The default bound of `galgame explore`.
constexpr std::size_t DefaultMaxExploredStates = 200000;

// Explores the story of a game folder from its configured start: the default script of its runtime
// configuration, with the collection config's items. Nullopt, with the reason in `why`, when the game has
// no script to explore.
std::optional<ExplorationReport> ExploreGame(const std::filesystem::path& gameFolder, std::size_t maxStates,
                                             std::string& why);

// `galgame explore [--game DIR] [--max-states N] [--format text|json|dot|svg]`: prints the exploration
// (text by default; SVG through graphviz's `dot`). Returns 0 when no dead end was found and the bound was
// not reached, 1 otherwise or when the game cannot be explored, 2 for bad arguments.
int RunExploreCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace GalgameTool
