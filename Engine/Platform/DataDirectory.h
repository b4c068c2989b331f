#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Core/Result.h"

namespace Engine {

// Replaces the whole content of `file` with `text` atomically: the text goes to a temporary file in the same
// folder, which is flushed to disk and then renamed over `file`. When any step fails the temporary file is
// removed, `file` keeps its previous content, and the result says why. The folder must exist.
Result<void> WriteTextFileAtomic(const std::filesystem::path& file, std::string_view text);

// The per-user folder where the game keeps its saves and settings. The command line's `--data-dir` (through
// SetOverride) wins over the GALGAME_DATA_DIR environment variable, which wins over the platform's per-user
// data folder ($XDG_DATA_HOME/galgame or ~/.local/share/galgame on Linux; on Windows %APPDATA%\<game>, see
// SetGameName).
class DataDirectory {
public:
    static std::filesystem::path Path();

    // The folder given on the command line; nullopt returns to the environment and platform default.
    static void SetOverride(std::optional<std::filesystem::path> folder);
    static const std::optional<std::filesystem::path>& Override();

    // Names the game being played (its window title). On Windows the platform's folder is then the game's
    // own, %APPDATA%\<name made safe for a folder> (GameDataFolder: %APPDATA%\galgame while that holds the
    // saves of an earlier build and the game's own folder does not exist); other systems keep one folder.
    static void SetGameName(std::string name);

    // The platform's per-user data folder for the game, ignoring overrides.
    static std::filesystem::path PlatformDefault();

    // `fileName` inside Path(). The first time a folder is used this way in a run, the temporary files an
    // earlier run left there (it was killed between writing and renaming one) are removed.
    static std::filesystem::path FilePath(std::string_view fileName);

    // Removes from `folder` the temporary files WriteTextFileAtomic makes (".NAME.XXXXXX", "NAME.tmp");
    // returns how many. Nothing else in the folder is touched.
    static int RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

    // Whether `file` exists and is a regular file.
    static bool FileExists(const std::filesystem::path& file);

    // The whole content of `file`; nullopt when it cannot be opened or read.
    static std::optional<std::string> ReadWholeText(const std::filesystem::path& file);

    // Makes the folder of `file` when it is missing, then writes `text` with WriteTextFileAtomic.
    static Result<void> WriteWholeText(const std::filesystem::path& file, std::string_view text);
};

// Points the data directory at `folder` for its lifetime, then restores the previous override (tests).
class ScopedDataDirectory {
public:
    explicit ScopedDataDirectory(std::filesystem::path folder);
    ~ScopedDataDirectory();
    ScopedDataDirectory(const ScopedDataDirectory&) = delete;
    ScopedDataDirectory& operator=(const ScopedDataDirectory&) = delete;

private:
    std::optional<std::filesystem::path> previous;
};

}  // namespace Engine
