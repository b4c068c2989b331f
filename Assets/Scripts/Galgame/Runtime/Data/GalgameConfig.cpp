/*
 * Supplies the story player's settings, either parsed from a record asset or built from the member
 * initialisers.
 */
#include "Galgame/Runtime/Data/GalgameConfig.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Resources/ResourceStore.h"

namespace GalgameFramework {

std::shared_ptr<GalgameConfig> GalgameConfig::CreateRuntimeDefault() {
    return std::make_shared<GalgameConfig>();
}

std::shared_ptr<GalgameConfig> GalgameConfig::LoadAsset(std::string_view resourcePath) {
    auto text = Engine::ResourceStore::Current().LoadAssetText(resourcePath);
    // A missing asset is a normal case and gets no warning, unlike one that fails to parse.
    if (!text) return nullptr;
    auto record = Engine::ParseRecord<GalgameConfig>(*text);
    if (!record) {
        // An author's broken asset would otherwise be ignored without a trace.
        Engine::Log::Warning(Engine::Format("Cannot read galgame config Resources/{0}.asset: {1}",
                                            resourcePath, record.error()));
        return nullptr;
    }
    return std::make_shared<GalgameConfig>(std::move(*record));
}

// Missing and unreadable assets both end in the defaults. Each call reads the asset again and
// returns a separate record.
std::shared_ptr<GalgameConfig> GalgameConfig::LoadOrDefault() {
    auto loaded = LoadAsset();
    return loaded != nullptr ? loaded : CreateRuntimeDefault();
}

}  // namespace GalgameFramework
