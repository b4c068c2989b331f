#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace Engine {

// GALGAME_FONT_DIR, a font folder given by hand (tests, a player's own fonts): searched before the system's
// where fontconfig does not choose the fonts. Nothing when it is unset or empty.
std::optional<std::filesystem::path> FontFolderFromEnvironment();

// The folders of the fonts installed on this system, in search order. Windows: the system's font folder
// (%WINDIR%\Fonts), then the user's (%LOCALAPPDATA%\Microsoft\Windows\Fonts). Elsewhere the user's font
// folders ($XDG_DATA_HOME/fonts, ~/.local/share/fonts, ~/.fonts), then /usr/local/share/fonts,
// /usr/share/fonts and Android's /system/fonts.
std::vector<std::filesystem::path> SystemFontFolders();

// The fonts a packaged game brings (the "fonts" folder beside the player), set once at start by the program;
// nothing unset. The default font and font references are looked up there.
void SetBundledFontFolder(std::optional<std::filesystem::path> folder);
const std::optional<std::filesystem::path>& BundledFontFolder();

// Where the files a font reference (.fontref) names are looked up: FontFolderFromEnvironment(), the bundled
// font folder, then SystemFontFolders().
std::vector<std::filesystem::path> FontReferenceFolders();

}  // namespace Engine
