/*
 * Holds the steps of config loading that do not depend on the record type, for the LoadJsonConfig
 * template to call. The path is resolved once, and that form serves both the lookup and the
 * warnings.
 */
#include "Galgame/Runtime/Data/GalgameJsonConfigLoader.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Resources/ResourceStore.h"

namespace GalgameFramework {

std::string ResolveJsonConfigPath(std::string_view resourcePath, std::string_view defaultPath) {
    if (Engine::IsNullOrWhiteSpace(resourcePath)) return std::string(defaultPath);
    // For example, " Galgame/Config/HotspotConfig.json " becomes "Galgame/Config/HotspotConfig".
    return Engine::ReplaceAll(Engine::TrimView(resourcePath), ".json", "");
}

namespace Detail {

std::optional<std::string> LoadJsonConfigText(std::string_view path, const GalgameJsonConfigFile& file) {
    std::optional<std::string> text = Engine::ResourceStore::Current().LoadText(path);
    // A file of nothing but whitespace counts as missing and never reaches the parser.
    if (!text || Engine::IsNullOrWhiteSpace(*text)) {
        Engine::Log::Warning(Engine::Format(file.missingMessage, path));
        return std::nullopt;
    }
    return text;
}

void LogJsonConfigParseFailure(std::string_view path, const GalgameJsonConfigFile& file,
                               std::string_view error) {
    Engine::Log::Warning(Engine::Format(file.parseFailedMessage, path, error));
}

}  // namespace Detail

}  // namespace GalgameFramework
