#pragma once

#include <string>
#include <string_view>

#include "Engine/Core/Log.h"
#include "Engine/Resources/ResourceStore.h"
#include "Support/TempFolder.h"

namespace TestSupport {

// A resource store over a fresh folder, current for the test's lifetime, with the log captured.
class ConfigResources {
public:
    // Writes `text` as the JSON resource at `resourcePath`.
    void WriteJson(std::string_view resourcePath, std::string_view text) const {
        folder.Write(std::string(resourcePath) + ".json", text);
    }

    std::vector<std::string> Warnings() const { return log.Messages(Engine::LogLevel::Warning); }
    std::size_t EntryCount() const { return log.Entries().size(); }
    void ClearLog() { log.Clear(); }

private:
    TempFolder folder;
    Engine::ResourceStore store{{folder.Path()}};
    Engine::ScopedCurrent<Engine::ResourceStore> scope{store};
    Engine::LogCapture log;
};

}  // namespace TestSupport
