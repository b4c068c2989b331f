/*
 * Fits the canvas into a pixel target and carries rectangles and hit tests across, using the scale
 * and offsets that Fit() works out.
 */
#include "Engine/Backend/Sdl/CanvasViewport.h"

#include <algorithm>
#include <cmath>

namespace Engine::Sdl {

CanvasViewport CanvasViewport::Fit(int pixelWidth, int pixelHeight, float canvasWidth, float canvasHeight) {
    CanvasViewport viewport;
    // Canvas sizes of zero or less fall back to the reference size and pixel sizes are raised to
    // 1, which keeps scale above zero for ToCanvas to divide by.
    viewport.canvasWidth = canvasWidth > 0 ? canvasWidth : ReferenceWidth;
    viewport.canvasHeight = canvasHeight > 0 ? canvasHeight : ReferenceHeight;
    const float width = static_cast<float>(std::max(pixelWidth, 1));
    const float height = static_cast<float>(std::max(pixelHeight, 1));
    // The smaller ratio fits both axes: 1920x1200 pixels give min(1, 1.11) = 1, so offsetX is 0
    // and offsetY is (1200 - 1080) / 2 = 60.
    viewport.scale = std::min(width / viewport.canvasWidth, height / viewport.canvasHeight);
    viewport.offsetX = (width - viewport.canvasWidth * viewport.scale) * 0.5f;
    viewport.offsetY = (height - viewport.canvasHeight * viewport.scale) * 0.5f;
    return viewport;
}

CanvasViewport::PixelRect CanvasViewport::ToPixelRect(const Rect& canvasRect) const {
    const Vector2 topLeft = ToPixels({canvasRect.x, canvasRect.YMax()});
    const Vector2 bottomRight = ToPixels({canvasRect.XMax(), canvasRect.y});
    const int left = static_cast<int>(std::lround(topLeft.x));
    const int top = static_cast<int>(std::lround(topLeft.y));
    const int right = static_cast<int>(std::lround(bottomRight.x));
    const int bottom = static_cast<int>(std::lround(bottomRight.y));
    // Subtracting edges already rounded lets rectangles that share a canvas edge meet without a
    // gap.
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

bool CanvasViewport::ContainsPixel(Vector2 pixel) const {
    return pixel.x >= offsetX && pixel.y >= offsetY && pixel.x <= offsetX + canvasWidth * scale &&
           pixel.y <= offsetY + canvasHeight * scale;
}

}  // namespace Engine::Sdl
