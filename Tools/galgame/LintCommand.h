#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace GalgameTool {

constexpr std::string_view LintUsage = "galgame lint [--game DIR]";

// `galgame lint [--game DIR]`: checks the game folder DIR (default: the demo) the way an author wants
// (GameLinter.h) and writes one line a problem to `out`, then a summary line. Returns 0 when nothing was
// found, 1 when something was, 2 for bad arguments (with a usage line).
int RunLintCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace GalgameTool
