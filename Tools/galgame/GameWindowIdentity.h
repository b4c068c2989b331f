#pragma once

#include <filesystem>
#include <string>

#include "Tools/galgame/WindowCommand.h"

namespace GalgameTool {

// The title and icon a game folder's runtime configuration names for its window: `windowTitle` (blank: the
// default title) and the picture at `windowIconResourcePath` under the folder's resources (none when blank
// or missing).
WindowIdentity ReadGameWindowIdentity(const std::filesystem::path& gameFolder);

// The game's name, its `windowTitle`, for the data folder of its own; read without a word in the log (the
// game reports a broken configuration itself when it starts).
std::string ReadGameName(const std::filesystem::path& gameFolder);

}  // namespace GalgameTool
