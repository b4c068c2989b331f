#include <gtest/gtest.h>

#include <set>

#include "DrawFixtures.h"
#include "Engine/Backend/Sdl/GlyphAtlas.h"
#include "Engine/Backend/Sdl/OffscreenRenderer.h"
#include "Engine/Backend/Sdl/SdlBackend.h"

using namespace Engine;
using namespace Engine::Sdl;

// A typewriter: the same line one character longer each frame.
TEST(GlyphAtlasTest, TextThatChangesEveryFrameReusesTheAtlasTextures) {
    SdlBackend backend;
    OffscreenRenderer target(backend.Fonts(), 1920, 1080);
    const std::u32string line =
        U"清晨的雾气还没有散去，她站在车站的月台上，望着远处渐渐驶来的列车，心里默默数着。";
    std::string text;
    std::set<char32_t> distinct;
    for (int pass = 0; pass < 2; ++pass) {
        text.clear();
        for (char32_t c : line) {
            AppendUtf8(text, c);
            distinct.insert(c);
            DrawList frame;
            frame.items.push_back(TestSupport::TextItem(text, {100, 300}, 36, Color{1, 1, 1, 1}));
            target.Render(frame);
        }
        const GlyphAtlas& atlas = target.Drawing()->Atlas();
        EXPECT_EQ(atlas.Stats().texturesCreated, 1) << "pass " << pass;
        EXPECT_EQ(atlas.Stats().glyphsRasterised, static_cast<int>(distinct.size())) << "pass " << pass;
    }
    // The same text at another size is a new set of glyphs in the same page.
    DrawList larger;
    larger.items.push_back(TestSupport::TextItem(text, {100, 600}, 72, Color{1, 1, 1, 1}));
    target.Render(larger);
    EXPECT_EQ(target.Drawing()->Atlas().Stats().glyphsRasterised, static_cast<int>(distinct.size() * 2));
}

// When the pages are full the atlas starts over and the frame still draws every glyph.
TEST(GlyphAtlasTest, AFullAtlasStartsOverAndKeepsDrawing) {
    SdlBackend backend;
    OffscreenRenderer target(backend.Fonts(), 1920, 1080);
    // Enough large distinct glyphs to fill every page several times over.
    std::string many;
    for (char32_t c = 0x4E00; c < 0x4E00 + 60; ++c) AppendUtf8(many, c);
    DrawList list;
    list.clearColor = Color{0, 0, 0, 1};
    list.items.push_back(TestSupport::TextItem(many, {0, 500}, 500, Color{1, 1, 1, 1}));
    list.items.push_back(TestSupport::TextItem("中", {100, 300}, 200, Color{1, 1, 1, 1}));
    target.Render(list);
    const GlyphAtlas& atlas = target.Drawing()->Atlas();
    EXPECT_GE(atlas.Stats().resets, 1);
    EXPECT_EQ(atlas.Stats().texturesCreated, GlyphAtlas::MaxPages);
    // The last run, looked up after the resets, has its ink: 中's vertical stroke at the middle of its box.
    const CanvasViewport viewport = CanvasViewport::Fit(1920, 1080);
    const Vector2 stroke = viewport.ToPixels({200, 370});
    EXPECT_GT(target.PixelAt(static_cast<int>(stroke.x), static_cast<int>(stroke.y))[0], 200);
}
