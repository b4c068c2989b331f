#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace GalgameTool {

constexpr std::string_view TestUsage = "galgame test [--game DIR] [FILE...]";

// `galgame test [--game DIR] [FILE...]`: runs each events file (the game's Tests/*.events, in name order,
// when none is named) headless on a fresh start of the game, with saves in a fresh data folder each, and
// writes each failure as "FILE:LINE: EVENT: REASON", then "N passed, N failed". Returns 0 when every file
// passed, 1 when one failed or there was nothing to run, 2 for bad arguments.
int RunTestCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace GalgameTool
