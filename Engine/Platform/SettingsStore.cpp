/*
 * Keeps float settings in memory, backed by a JSON file. The accessors and Save() first call
 * EnsureLoaded(), which reloads when File() differs from the path last read, so a change of data
 * folder also drops values not yet saved. SetFloat() changes memory alone; Save() writes the whole
 * map.
 */
#include "Engine/Platform/SettingsStore.h"

#include <cmath>

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/RecordJson.h"
#include "Engine/Platform/DataDirectory.h"

namespace Engine {
namespace {

SettingsStore& DataFolderStore() {
    static SettingsStore store;
    return store;
}

std::map<std::string, float, std::less<>> ParseSettings(const std::string& text,
                                                        const std::filesystem::path& file) {
    std::map<std::string, float, std::less<>> values;
    // The last argument turns parse exceptions off; broken text yields a discarded value instead.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Warning(
            Format("Settings file {0} could not be read; starting from empty settings.", file.string()));
        return values;
    }
    for (const auto& [key, value] : json.items()) {
        // Checked after narrowing: 1e39 is a valid JSON number but too large for a float, so it
        // fails the isfinite test.
        float number = value.is_number() ? value.get<float>() : 0;
        if (value.is_number() && std::isfinite(number)) {
            values.emplace(key, number);
        } else {
            Log::Warning(
                Format("Settings file {0}: \"{1}\" is not a number and is ignored.", file.string(), key));
        }
    }
    return values;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : fixedFile(std::move(file)) {}

SettingsStore& SettingsStore::Current() {
    return ScopedCurrent<SettingsStore>::InstalledOr(DataFolderStore());
}

std::filesystem::path SettingsStore::File() const {
    // A fixed file bypasses the data folder and its sweep of temporary files.
    return fixedFile ? *fixedFile : DataDirectory::FilePath(FileName);
}

void SettingsStore::EnsureLoaded() const {
    std::filesystem::path file = File();
    if (loadedFrom == file) return;
    // Recorded before reading, so a missing or unreadable file is not tried again, nor warned
    // about again, on the next access.
    loadedFrom = file;
    values.clear();
    // No file yet is the normal first run, hence no warning.
    if (!DataDirectory::FileExists(file)) return;
    auto text = DataDirectory::ReadWholeText(file);
    if (!text) {
        Log::Warning(
            Format("Settings file {0} could not be read; starting from empty settings.", file.string()));
        return;
    }
    values = ParseSettings(*text, file);
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
    EnsureLoaded();
    auto found = values.find(key);
    return found != values.end() ? found->second : fallback;
}

bool SettingsStore::HasKey(std::string_view key) const {
    EnsureLoaded();
    return values.find(key) != values.end();
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    EnsureLoaded();
    // JSON has no notation for NaN or infinity. The value already under the key stays.
    if (!std::isfinite(value)) {
        Log::Warning(Format("Setting \"{0}\" refused a value that is not a finite number.", key));
        return;
    }
    auto found = values.find(key);
    if (found != values.end()) {
        found->second = value;
    } else {
        values.emplace(std::string(key), value);
    }
}

bool SettingsStore::Save() {
    // Without this, saving from a store not used yet would replace the existing file with an empty
    // object.
    EnsureLoaded();
    Json json = Json::object();
    // Entries ignored on loading are not in the map, so they disappear from the file here.
    for (const auto& [key, value] : values) json[key] = ToJson(value);
    std::filesystem::path file = File();
    Result<void> result = DataDirectory::WriteWholeText(file, json.dump(2) + "\n");
    if (!result)
        Log::Warning(Format("Settings could not be saved to {0}: {1}", file.string(), result.error()));
    return static_cast<bool>(result);
}

}  // namespace Engine
