/*
 * Settles on one text, parses it and finds the command to start from. Load hands back the text and
 * path it used, and ResolveStartIndex then looks up the start label in the script Load returned.
 */
#include "Galgame/Runtime/Core/GalgameScriptLoader.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Galgame/Runtime/Core/NovelScriptParser.h"
#include "Galgame/Runtime/Data/GalgameConfig.h"

namespace GalgameFramework {

std::shared_ptr<NovelScript> GalgameScriptLoader::Load(const std::optional<Engine::TextResource>& currentText,
                                                       std::string_view currentResourcePath,
                                                       const GalgameConfig* config,
                                                       std::optional<Engine::TextResource>& resolvedText,
                                                       std::string& resolvedResourcePath) {
    // The outputs may be the very objects the inputs refer to (the controller passes its own fields both
    // ways), so the path is copied before anything is written.
    std::string path(currentResourcePath);
    if (currentText) {
        resolvedText = currentText;
    } else {
        if (Engine::IsNullOrWhiteSpace(path))
            path = config != nullptr ? config->defaultScriptResourcePath : "";
        // Without a configuration, a blank path becomes empty text and the lookup still runs with
        // it.
        resolvedText = Engine::LoadTextResource(path);
    }
    resolvedResourcePath = std::move(path);
    if (resolvedText) return NovelScriptParser::Parse(&*resolvedText);
    // Both outputs are already written here: the path that failed stays with the caller and the
    // text stays unset, so another Load with them tries the same path again.
    Engine::Log::Error(
        Engine::Format("Cannot load galgame script. Expected Resources/{0}.txt", resolvedResourcePath));
    return NovelScript::CreateEmpty();
}

std::int32_t GalgameScriptLoader::ResolveStartIndex(const NovelScript* loadedScript,
                                                    const GalgameConfig* config) {
    if (loadedScript == nullptr || config == nullptr) return 0;
    std::int32_t index = -1;
    // A label at command 12 gives 12. The -1 never gets out, because a failed lookup answers 0,
    // the first command.
    if (!loadedScript->TryGetLabelIndex(config->startLabel, index)) return 0;
    return index;
}

}  // namespace GalgameFramework
