#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace GalgameTool {

inline constexpr std::string_view PackageUsage =
    "galgame package --target windows|web|linux [--game DIR] [--out DIR] [--name NAME]";

// Makes a folder and an archive a player can run from a game folder, through the checkout's packager
// (scripts/package: it builds the player for the target and subsets the font). The game's window icon
// (`windowIconResourcePath`) goes along as --icon, the Windows player's icon, and its window title as
// --title, the web page's title. Returns its exit status.
int RunPackageCommand(const std::vector<std::string>& arguments, std::ostream& err);

}  // namespace GalgameTool
