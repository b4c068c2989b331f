#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Core/ScopedCurrent.h"

namespace Engine {

// The player's persistent settings: floats by key, kept as one JSON object in a file of the data folder
// ({"Settings.SoundVolume": 0.5, ...}). The file is read on first use; Save writes it whole and atomically.
// A file that cannot be read as such an object counts as empty, with a warning naming it.
class SettingsStore {
public:
    static constexpr std::string_view FileName = "settings.json";

    // A store in DataDirectory's folder, following it when the folder changes (the next use reloads).
    SettingsStore() = default;
    // A store in `file`.
    explicit SettingsStore(std::filesystem::path file);

    // The store the game uses: the one installed with ScopedCurrent, or else the store in the data folder.
    static SettingsStore& Current();

    float GetFloat(std::string_view key, float fallback) const;
    bool HasKey(std::string_view key) const;

    // Keeps `value` under `key` until Save. A value that is not finite is refused with a warning.
    void SetFloat(std::string_view key, float value);

    // Writes every value to the file; false, with a warning, when the file cannot be written.
    bool Save();

    std::filesystem::path File() const;

private:
    void EnsureLoaded() const;

    std::optional<std::filesystem::path> fixedFile;
    mutable std::optional<std::filesystem::path> loadedFrom;
    mutable std::map<std::string, float, std::less<>> values;
};

}  // namespace Engine
