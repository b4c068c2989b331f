#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "Engine/Core/RecordJson.h"
#include "Galgame/Runtime/Core/GalgameCharacterState.h"
#include "Galgame/Runtime/Save/GalgameVariableEntry.h"

namespace GalgameFramework {

// What a save slot holds: where the story stands, what is on stage and playing, the status texts, when it
// was saved, the slot's thumbnail, and the story variables, characters and unlocked CGs. Its record JSON,
// with the keys in this order, is the slot file.
struct GalgameSaveData {
    std::string scriptResourcePath;
    std::int32_t commandIndex = 0;  // the command current when saving; it runs again on load
    std::string backgroundKey;
    std::string cgKey;
    std::string bgmKey;
    std::string objectiveText;
    std::string progressText;
    std::string savedAt;  // local time "yyyy-MM-dd HH:mm:ss"
    std::string thumbnailResourcePath;
    std::vector<GalgameVariableEntry> variables;
    std::vector<GalgameCharacterState> characters;
    std::vector<std::string> unlockedCgs;

    bool operator==(const GalgameSaveData&) const = default;

    static constexpr auto Fields() {
        return std::tuple{
            Engine::Field("scriptResourcePath", &GalgameSaveData::scriptResourcePath),
            Engine::Field("commandIndex", &GalgameSaveData::commandIndex),
            Engine::Field("backgroundKey", &GalgameSaveData::backgroundKey),
            Engine::Field("cgKey", &GalgameSaveData::cgKey),
            Engine::Field("bgmKey", &GalgameSaveData::bgmKey),
            Engine::Field("objectiveText", &GalgameSaveData::objectiveText),
            Engine::Field("progressText", &GalgameSaveData::progressText),
            Engine::Field("savedAt", &GalgameSaveData::savedAt),
            Engine::Field("thumbnailResourcePath", &GalgameSaveData::thumbnailResourcePath),
            Engine::Field("variables", &GalgameSaveData::variables),
            Engine::Field("characters", &GalgameSaveData::characters),
            Engine::Field("unlockedCgs", &GalgameSaveData::unlockedCgs),
        };
    }
};

}  // namespace GalgameFramework
