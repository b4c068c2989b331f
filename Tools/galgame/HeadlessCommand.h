#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace GalgameTool {

constexpr std::string_view HeadlessUsage =
    "galgame run --headless --events FILE [--game DIR] [--scene NAME] [--data-dir DIR] [--label LABEL] "
    "[--set NAME=VALUE]...";

// `galgame run --headless --events FILE [--game DIR] [--scene NAME] [--data-dir DIR]`: plays the game
// folder DIR (the demo without --game) with no window, driven by the events of FILE ("-": standard input,
// read as the events arrive), starting in scene NAME (the first of the build list without --scene), with
// saves and settings in DIR of --data-dir. With --label or --set the story scene opens at once (unless
// --scene names another) and its story starts at LABEL with those variables set. Snapshots go to `out`, one
// JSON line each. Returns 0 when every event ran, 1 when the game cannot start or an event cannot run (with a
// message naming its line on `err`), 2 for bad arguments (with a usage line).
int RunHeadlessCommand(std::vector<std::string> arguments, std::istream& in, std::ostream& out,
                       std::ostream& err);

}  // namespace GalgameTool
