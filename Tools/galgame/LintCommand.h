#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace GalgameTool {

constexpr std::string_view LintUsage =
    "galgame lint [--game DIR] [--strict] [--format text|json] [--lang zh|en] [--fix-encoding]";

// `galgame lint`: checks the game folder DIR (default: the demo) the way an author wants (GameLinter.h) and
// writes one line a finding to `out` ("FILE:LINE: error: MESSAGE (SUGGESTION)"), then a summary line; with
// `--format json` one JSON object a line and no summary. Messages are in Chinese or English (`--lang`, else
// the locale). `--fix-encoding` first rewrites each text file that is not UTF-8 as UTF-8, keeping the
// original beside it as FILE.bak. Returns 1 when an error was found (`--strict`: or a warning), else 0; 2
// for bad arguments (with a usage line).
int RunLintCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace GalgameTool
