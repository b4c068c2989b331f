#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace GalgameTool {

constexpr std::string_view WindowUsage =
    "galgame [--game DIR] [--scene NAME] [--data-dir DIR] [--window WxH] [--fullscreen] [--dev] [--label "
    "LABEL] "
    "[--set NAME=VALUE]...";

// How the window presents the game: its title (empty: "Galgame") and icon picture file (empty: none).
struct WindowIdentity {
    std::string title;
    std::filesystem::path iconFile;
};

// `galgame [--game DIR] [--scene NAME] [--data-dir DIR] [--window WxH] [--fullscreen]`: plays a game folder
// in a window. `arguments` holds the options only (no command word). Returns the process's exit status: 0
// after a normal quit, 1 when there is no display or no window, 2 for a bad command line. A game folder
// without a scene list shows what `buildWithoutScenes` builds into the world (an empty canvas when it is
// empty). `identify`, given the game folder, names the window's title and icon before the window opens.
int RunWindowCommand(
    const std::vector<std::string>& arguments, const std::function<void()>& buildWithoutScenes = {},
    const std::function<WindowIdentity(const std::filesystem::path& gameFolder)>& identify = {});

}  // namespace GalgameTool
