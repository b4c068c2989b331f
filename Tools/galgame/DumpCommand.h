#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace GalgameTool {

constexpr std::string_view DumpUsage = "galgame dump [--game DIR] [--brief] SCRIPT";

// `galgame dump [--game DIR] SCRIPT`: loads the script at resource path SCRIPT from DIR/Resources (the
// default game folder without --game) the way the story does, and writes what it means to `out` as one JSON
// object: its name, its label index in index order and its commands; with --brief one line a command
// instead ("FILE:LINE: Type name=value …"). Log lines go to `err` as they are
// written. Returns 0 whatever the script holds, 2 for bad arguments (with a usage line).
int RunDumpCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace GalgameTool
