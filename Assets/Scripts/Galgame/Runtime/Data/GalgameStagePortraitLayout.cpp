/*
 * Builds stage boxes and tests them; Create accepts any values, so callers must ask IsValid
 * themselves.
 */
#include "Galgame/Runtime/Data/GalgameStagePortraitLayout.h"

#include <utility>

#include "Engine/Core/Text.h"

namespace GalgameFramework {

GalgameStagePortraitLayout GalgameStagePortraitLayout::Create(std::string id, float x, float y, float width,
                                                              float height) {
    return {std::move(id), x, y, width, height};
}

bool GalgameStagePortraitLayout::IsValid() const {
    // The offsets are not tested, since zero and negative ones are legitimate positions.
    return !Engine::IsNullOrWhiteSpace(id) && width > 0 && height > 0;
}

}  // namespace GalgameFramework
