#include <gtest/gtest.h>

#include "Engine/Backend/Sdl/CanvasViewport.h"

using namespace Engine;
using namespace Engine::Sdl;

TEST(CanvasViewportTest, FitsTheCanvasKeepingItsShapeAndFlipsY) {
    struct Case {
        int width, height;
        float scale, offsetX, offsetY;
    };
    const Case cases[] = {
        {1920, 1080, 1, 0, 0},                                 // the reference size
        {960, 540, 0.5f, 0, 0},                                // same shape, smaller
        {1000, 1000, 1000.0f / 1920, 0, (1000 - 562.5f) / 2},  // bars above and below
        {2560, 1080, 1, 320, 0},                               // bars at the sides
    };
    for (const Case& c : cases) {
        const CanvasViewport viewport = CanvasViewport::Fit(c.width, c.height);
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_FLOAT_EQ(viewport.scale, c.scale);
        EXPECT_NEAR(viewport.offsetX, c.offsetX, 1e-3f);
        EXPECT_NEAR(viewport.offsetY, c.offsetY, 1e-3f);
        // The canvas's bottom-left is the lowest, leftmost pixel of the fitted area.
        const Vector2 bottomLeft = viewport.ToPixels({0, 0});
        EXPECT_NEAR(bottomLeft.x, c.offsetX, 1e-3f);
        EXPECT_NEAR(bottomLeft.y, c.offsetY + 1080 * c.scale, 1e-3f);
        // Pointer positions map back to where they were drawn.
        for (Vector2 p : {Vector2{0, 0}, Vector2{1920, 1080}, Vector2{123.5f, 987.25f}}) {
            const Vector2 back = viewport.ToCanvas(viewport.ToPixels(p));
            EXPECT_NEAR(back.x, p.x, 1e-3f);
            EXPECT_NEAR(back.y, p.y, 1e-3f);
        }
        const float midX = c.width / 2.0f, midY = c.height / 2.0f;
        EXPECT_TRUE(viewport.ContainsPixel({midX, midY}));
        if (c.offsetX > 0) {
            EXPECT_FALSE(viewport.ContainsPixel({c.offsetX / 2, midY}));
        }
        if (c.offsetY > 0) {
            EXPECT_FALSE(viewport.ContainsPixel({midX, c.offsetY / 2}));
        }
    }
}

TEST(CanvasViewportTest, CanvasRectanglesBecomeWholePixelRectangles) {
    const CanvasViewport viewport = CanvasViewport::Fit(960, 540);
    EXPECT_EQ(viewport.ToPixelRect({0, 0, 1920, 1080}), (CanvasViewport::PixelRect{0, 0, 960, 540}));
    // y upwards: a rectangle at the canvas's bottom is at the bottom of the pixels.
    EXPECT_EQ(viewport.ToPixelRect({100, 0, 200, 100}), (CanvasViewport::PixelRect{50, 490, 100, 50}));
    EXPECT_EQ(viewport.ToPixelRect({0, 0, -10, 5}).width, 0);
}
