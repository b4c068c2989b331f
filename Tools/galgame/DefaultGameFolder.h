#pragma once

#include <filesystem>

namespace GalgameTool {

// The game a command plays when none is named: the "Game" folder beside the executable, as a packaged game
// has it, else the checkout's demo.
std::filesystem::path DefaultGameFolder();

}  // namespace GalgameTool
