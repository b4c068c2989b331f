#pragma once

#include "Engine/Math/Rect.h"
#include "Engine/Math/Vector2.h"

namespace Engine::Sdl {

// Where the canvas lands on a pixel target: scaled uniformly to fit, centred, the rest left as bars
// (letterbox above and below, pillarbox at the sides). Canvas units have y upwards from the bottom-left;
// pixels have y downwards from the top-left. This is the one place that converts between the two.
struct CanvasViewport {
    static constexpr float ReferenceWidth = 1920;
    static constexpr float ReferenceHeight = 1080;

    float canvasWidth = ReferenceWidth;
    float canvasHeight = ReferenceHeight;
    float scale = 1;    // pixels per canvas unit
    float offsetX = 0;  // pixel position of the canvas's left edge
    float offsetY = 0;  // pixel position of the canvas's top edge

    static CanvasViewport Fit(int pixelWidth, int pixelHeight, float canvasWidth = ReferenceWidth,
                              float canvasHeight = ReferenceHeight);

    Vector2 ToPixels(Vector2 canvasPoint) const {
        return {offsetX + canvasPoint.x * scale, offsetY + (canvasHeight - canvasPoint.y) * scale};
    }
    Vector2 ToCanvas(Vector2 pixel) const {
        return {(pixel.x - offsetX) / scale, canvasHeight - (pixel.y - offsetY) / scale};
    }

    // The pixel rectangle (top-left origin) covering a canvas rectangle, edges rounded to whole pixels.
    struct PixelRect {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const PixelRect&) const = default;
    };
    PixelRect ToPixelRect(const Rect& canvasRect) const;
    PixelRect CanvasPixels() const { return ToPixelRect(Rect{0, 0, canvasWidth, canvasHeight}); }

    bool ContainsPixel(Vector2 pixel) const;
};

}  // namespace Engine::Sdl
