#pragma once

#include <filesystem>
#include <optional>

namespace GalgameTool {

// The game a command plays when none is named: the "Game" folder beside the executable, as a packaged game
// has it, else the checkout's demo.
std::filesystem::path DefaultGameFolder();

// The "fonts" folder beside the executable, where a packaged game keeps the fonts its font references name;
// nothing when there is none.
std::optional<std::filesystem::path> BundledFontFolder();

}  // namespace GalgameTool
