/*
 * Turns fractions of the answer picture into view units: `FitImageArea` finds the picture's
 * rectangle, and `Place` scales and shifts a fractional rectangle into it.
 */
#include "Galgame/Runtime/UI/GalgameInlineInputLayout.h"

#include <algorithm>

namespace GalgameFramework {

Engine::Rect GalgameInlineInputLayout::FitImageArea(float width, float height) {
    width = std::max(width, 1.0f);
    height = std::max(height, 1.0f);
    if (width / height > ImageAspect) {
        // For 1600 × 900 the picture is about 1135 wide and starts at x 232.
        const float areaWidth = height * ImageAspect;
        return {(width - areaWidth) / 2, 0, areaWidth, height};
    }
    const float areaHeight = width / ImageAspect;
    return {0, (height - areaHeight) / 2, width, areaHeight};
}

Engine::Rect GalgameInlineInputLayout::Place(const Engine::Rect& area, const Engine::Rect& normalized) {
    return {area.x + normalized.x * area.width, area.y + normalized.y * area.height,
            normalized.width * area.width, normalized.height * area.height};
}

}  // namespace GalgameFramework
