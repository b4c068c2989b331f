#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// The folder the data folders of games without a name of their own, and of every game before they had
// one, are called.
inline constexpr std::string_view SharedDataFolderName = "galgame";

// `name` made into the name of one folder that stays inside its parent on every system: characters
// Windows refuses in names (< > : " / \ | ? * and control characters) become "_", spaces at either end
// and dots at the end go (Windows drops them), a device name such as CON, NUL, COM1 or LPT1 (with or
// without an extension) gets a "_" in front, and the result is cut to at most 100 bytes of whole UTF-8
// characters. Empty when nothing is left ("", "..", " . ").
std::string SafeFolderName(std::string_view name);

// The data folder under `base` for the game named `gameName`: base/<SafeFolderName(gameName)>. A game
// whose name leaves nothing, or whose own folder does not exist yet while base/galgame does (saves written
// before games had folders of their own), uses base/galgame, so no save is left behind.
std::filesystem::path GameDataFolder(const std::filesystem::path& base, std::string_view gameName);

}  // namespace Engine
