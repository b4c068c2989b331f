/*
 * Moves the preferences between their record and one JSON file in the data folder; a failure in
 * either direction is logged and never stops the caller.
 */
#include "Galgame/Runtime/Save/GalgamePreferences.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/DataDirectory.h"

namespace GalgameFramework {

GalgamePreferences GalgamePreferences::Load() {
    const auto file = Engine::DataDirectory::FilePath(FileName);
    // No file yet is an ordinary state, so the defaults come back without a warning.
    if (!Engine::DataDirectory::FileExists(file)) return {};
    std::optional<std::string> text = Engine::DataDirectory::ReadWholeText(file);
    // A failed read becomes the same kind of failed Result as a bad parse, so the one branch below
    // handles both.
    auto record = text ? Engine::ParseRecord<GalgamePreferences>(*text)
                       : Engine::Result<GalgamePreferences>(Engine::Failure("the file cannot be read"));
    if (!record) {
        Engine::Log::Warning(
            Engine::Format("Reading preferences {0} ignored: {1}", file.string(), record.error()));
        return {};
    }
    return *record;
}

bool GalgamePreferences::Save() const {
    const auto file = Engine::DataDirectory::FilePath(FileName);
    if (auto written = Engine::DataDirectory::WriteWholeText(file, Engine::WriteRecord(*this)); !written) {
        Engine::Log::Warning(
            Engine::Format("Cannot write preferences {0}: {1}", file.string(), written.error()));
        return false;
    }
    return true;
}

}  // namespace GalgameFramework
