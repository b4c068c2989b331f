#pragma once

#include <filesystem>

#include "Tools/galgame/WindowCommand.h"

namespace GalgameTool {

// The title and icon a game folder's runtime configuration names for its window: `windowTitle` (blank: the
// default title) and the picture at `windowIconResourcePath` under the folder's resources (none when blank
// or missing).
WindowIdentity ReadGameWindowIdentity(const std::filesystem::path& gameFolder);

}  // namespace GalgameTool
