/*
 * Copies the story's position, texts and runtime state into a record that owns its data, and picks
 * the picture that stands for it. The picture rule is also used on records read back from disk, so
 * new and loaded saves choose alike.
 */
#include "Galgame/Runtime/Save/GalgameSaveDataFactory.h"

#include "Engine/Core/Text.h"
#include "Galgame/Runtime/Core/GalgameRuntimeState.h"
#include "Galgame/Runtime/Data/GalgameConfig.h"

namespace GalgameFramework {

namespace {

// Fixed folders: the thumbnail does not follow the configuration's picture folders.
constexpr std::string_view CgThumbnailFolder = "Galgame/CG/";
// Keys are appended directly, so both folders need their closing slash.
constexpr std::string_view BackgroundThumbnailFolder = "Galgame/Backgrounds/";

}  // namespace

GalgameSaveData GalgameSaveDataFactory::Create(std::string_view scriptResourcePath,
                                               const GalgameConfig* config, std::int32_t commandIndex,
                                               const GalgameRuntimeState* state,
                                               std::string_view objectiveText,
                                               std::string_view progressText) {
    GalgameSaveData data;
    // A path of white space alone counts as missing too. With neither a path nor a configuration
    // the field stays empty and the record is still built.
    if (!Engine::IsNullOrWhiteSpace(scriptResourcePath)) {
        data.scriptResourcePath = scriptResourcePath;
    } else if (config != nullptr) {
        data.scriptResourcePath = config->defaultScriptResourcePath;
    }
    data.commandIndex = commandIndex;
    data.objectiveText = objectiveText;
    data.progressText = progressText;
    if (state != nullptr) {
        data.backgroundKey = state->CurrentBackgroundKey();
        data.cgKey = state->CurrentCgKey();
        data.bgmKey = state->CurrentBgmKey();
    }
    // Must follow the copying of the CG and background keys, since the new record has no thumbnail
    // of its own and the choice falls to them.
    data.thumbnailResourcePath = ResolveThumbnailResourcePath(&data);
    // Without a state the record keeps its position and texts, while the keys, the thumbnail and
    // the three lists stay empty.
    if (state == nullptr) return data;

    data.variables.reserve(state->Variables().Size());
    for (const auto& [key, value] : state->Variables()) data.variables.push_back({key, value});
    data.characters.reserve(state->Characters().Size());
    for (const auto& [actor, character] : state->Characters()) data.characters.push_back(character);
    data.unlockedCgs.assign(state->UnlockedCgs().begin(), state->UnlockedCgs().end());
    return data;
}

std::string GalgameSaveDataFactory::ResolveThumbnailResourcePath(const GalgameSaveData* data) {
    if (data == nullptr) return {};
    // A stored path wins over the keys. When it is blank, a CG key "roof" with a background key
    // "school" gives "Galgame/CG/roof", because a CG takes precedence over the background.
    if (!Engine::IsNullOrWhiteSpace(data->thumbnailResourcePath)) return data->thumbnailResourcePath;
    if (!Engine::IsNullOrWhiteSpace(data->cgKey)) return std::string(CgThumbnailFolder) + data->cgKey;
    if (!Engine::IsNullOrWhiteSpace(data->backgroundKey)) {
        return std::string(BackgroundThumbnailFolder) + data->backgroundKey;
    }
    return {};
}

}  // namespace GalgameFramework
