/*
 * Gathers the folders where fonts may lie, in search order. Both platform branches define the same
 * two functions on top of their own EnvironmentFolder, which turns an unset or empty variable into
 * nullopt so that its folder is left out. FontReferenceFolders builds a fresh list per call, so it
 * follows the environment and the bundled folder as they are at that moment.
 */
#include "Engine/Platform/FontFolders.h"

#include <cstdlib>
#include <string>
#include <utility>

namespace Engine {
namespace {

#if defined(_WIN32)

// An environment variable as a path, read in its wide form: the narrow one is in the ANSI code page and
// loses a Chinese user name.
std::optional<std::filesystem::path> EnvironmentFolder(const wchar_t* name) {
    const wchar_t* value = _wgetenv(name);
    if (value == nullptr || *value == L'\0') return std::nullopt;
    return std::filesystem::path(value);
}

#else

std::optional<std::filesystem::path> EnvironmentFolder(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::filesystem::path(value);
}

#endif

}  // namespace

#if defined(_WIN32)

std::optional<std::filesystem::path> FontFolderFromEnvironment() {
    return EnvironmentFolder(L"GALGAME_FONT_DIR");
}

std::vector<std::filesystem::path> SystemFontFolders() {
    // Folders are listed without checking that they exist, here and in the version for other
    // systems.
    std::vector<std::filesystem::path> folders;
    if (auto windows = EnvironmentFolder(L"WINDIR")) folders.push_back(*windows / "Fonts");
    if (auto local = EnvironmentFolder(L"LOCALAPPDATA"))
        folders.push_back(*local / "Microsoft" / "Windows" / "Fonts");
    return folders;
}

#else

std::optional<std::filesystem::path> FontFolderFromEnvironment() {
    return EnvironmentFolder("GALGAME_FONT_DIR");
}

std::vector<std::filesystem::path> SystemFontFolders() {
    std::vector<std::filesystem::path> folders;
    // Relative values of XDG_DATA_HOME are invalid and ignored.
    if (auto dataHome = EnvironmentFolder("XDG_DATA_HOME"); dataHome && dataHome->is_absolute())
        folders.push_back(*dataHome / "fonts");
    // Added as well as XDG_DATA_HOME, not instead of it. If that variable names ~/.local/share,
    // the same folder appears twice.
    if (auto home = EnvironmentFolder("HOME")) {
        folders.push_back(*home / ".local/share/fonts");
        folders.push_back(*home / ".fonts");
    }
    folders.emplace_back("/usr/local/share/fonts");
    folders.emplace_back("/usr/share/fonts");
    folders.emplace_back("/system/fonts");
    return folders;
}

#endif

namespace {

// Holds nullopt until SetBundledFontFolder is called.
std::optional<std::filesystem::path>& BundledFolder() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

}  // namespace

void SetBundledFontFolder(std::optional<std::filesystem::path> folder) {
    BundledFolder() = std::move(folder);
}

const std::optional<std::filesystem::path>& BundledFontFolder() {
    return BundledFolder();
}

std::vector<std::filesystem::path> FontReferenceFolders() {
    std::vector<std::filesystem::path> folders;
    if (auto given = FontFolderFromEnvironment()) folders.push_back(*given);
    if (const auto& bundled = BundledFontFolder()) folders.push_back(*bundled);
    // The loop keeps the returned temporary vector alive, so its paths can be moved out.
    for (auto& folder : SystemFontFolders()) folders.push_back(std::move(folder));
    return folders;
}

}  // namespace Engine
