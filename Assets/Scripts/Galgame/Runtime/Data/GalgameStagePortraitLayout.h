#pragma once

#include <string>
#include <tuple>

#include "Engine/Core/RecordJson.h"

namespace GalgameFramework {

// A character picture's box on the stage: the offset of its bottom-centre from the bottom-centre of the
// stage's character layer, and its size. `id` names the stage position.
struct GalgameStagePortraitLayout {
    std::string id;
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static GalgameStagePortraitLayout Create(std::string id, float x, float y, float width, float height);

    // A named box with a positive size; lookups never return any other.
    bool IsValid() const;

    bool operator==(const GalgameStagePortraitLayout&) const = default;

    static constexpr auto Fields() {
        return std::tuple{
            Engine::Field("id", &GalgameStagePortraitLayout::id),
            Engine::Field("x", &GalgameStagePortraitLayout::x),
            Engine::Field("y", &GalgameStagePortraitLayout::y),
            Engine::Field("width", &GalgameStagePortraitLayout::width),
            Engine::Field("height", &GalgameStagePortraitLayout::height),
        };
    }
};

}  // namespace GalgameFramework
