#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Galgame/Runtime/Save/GalgameSaveData.h"

namespace GalgameFramework {

struct GalgameConfig;
class GalgameRuntimeState;

// Builds save records from the story's position and runtime state.
class GalgameSaveDataFactory {
public:
    // A record of where the story stands. A blank `scriptResourcePath` falls back to the configuration's
    // default script (empty without a configuration). `savedAt` stays empty: the save service stamps it.
    static GalgameSaveData Create(std::string_view scriptResourcePath, const GalgameConfig* config,
                                  std::int32_t commandIndex, const GalgameRuntimeState* state,
                                  std::string_view objectiveText, std::string_view progressText);

    // The picture shown for a slot: the record's own thumbnail, else its CG under "Galgame/CG/", else its
    // background under "Galgame/Backgrounds/", else empty text (also without a record).
    static std::string ResolveThumbnailResourcePath(const GalgameSaveData* data);
};

}  // namespace GalgameFramework
