#pragma once

#include <tuple>

#include "Engine/Core/RecordJson.h"

namespace GalgameFramework {

// The speaker portrait inside the dialogue box: a clipping window placed by its bottom-left corner from the
// box's bottom-left corner, and the picture inside it placed by its top-centre from the window's top-centre.
struct GalgameDialoguePortraitLayout {
    float rootX = 0;
    float rootY = 0;
    float rootWidth = 0;
    float rootHeight = 0;
    float imageX = 0;
    float imageY = 0;
    float imageWidth = 0;
    float imageHeight = 0;

    // The built-in portrait layout.
    static constexpr GalgameDialoguePortraitLayout CreateDefault() {
        GalgameDialoguePortraitLayout layout;
        layout.rootX = 60;
        layout.rootY = 6;
        layout.rootWidth = 330;
        layout.rootHeight = 300;
        layout.imageX = 0;
        layout.imageY = 16;
        layout.imageWidth = 500;
        layout.imageHeight = 790;
        return layout;
    }

    // Both the window and the picture have a positive size.
    constexpr bool IsValid() const {
        return rootWidth > 0 && rootHeight > 0 && imageWidth > 0 && imageHeight > 0;
    }

    bool operator==(const GalgameDialoguePortraitLayout&) const = default;

    static constexpr auto Fields() {
        return std::tuple{
            Engine::Field("rootX", &GalgameDialoguePortraitLayout::rootX),
            Engine::Field("rootY", &GalgameDialoguePortraitLayout::rootY),
            Engine::Field("rootWidth", &GalgameDialoguePortraitLayout::rootWidth),
            Engine::Field("rootHeight", &GalgameDialoguePortraitLayout::rootHeight),
            Engine::Field("imageX", &GalgameDialoguePortraitLayout::imageX),
            Engine::Field("imageY", &GalgameDialoguePortraitLayout::imageY),
            Engine::Field("imageWidth", &GalgameDialoguePortraitLayout::imageWidth),
            Engine::Field("imageHeight", &GalgameDialoguePortraitLayout::imageHeight),
        };
    }
};

}  // namespace GalgameFramework
