#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Resources/TextResource.h"
#include "Galgame/Runtime/Core/NovelScript.h"

namespace GalgameFramework {

struct GalgameConfig;

// Finds the script text the story should run (the text already held, else the text at the given resource
// path, else the configured default script), parses it, and works out where the story starts.
class GalgameScriptLoader {
public:
    // `resolvedText` and `resolvedResourcePath` receive the text and path used, so a later Load with them
    // parses the same text again; they may be the same objects as `currentText` and `currentResourcePath`.
    // A missing text logs an error and gives the script "Empty".
    static std::shared_ptr<NovelScript> Load(const std::optional<Engine::TextResource>& currentText,
                                             std::string_view currentResourcePath,
                                             const GalgameConfig* config,
                                             std::optional<Engine::TextResource>& resolvedText,
                                             std::string& resolvedResourcePath);

    // The position of the configured start label; 0 without a script or configuration, or when the label
    // is blank or not found.
    static std::int32_t ResolveStartIndex(const NovelScript* loadedScript, const GalgameConfig* config);
};

}  // namespace GalgameFramework
