#include <gtest/gtest.h>

#include <cstdlib>

#include "DrawFixtures.h"
#include "Engine/Backend/Sdl/DrawListRenderer.h"
#include "Engine/Backend/Sdl/OffscreenRenderer.h"
#include "Engine/Backend/Sdl/PictureFile.h"
#include "Engine/Backend/Sdl/SdlBackend.h"
#include "Engine/Core/Log.h"
#include "Support/TempFolder.h"

using namespace Engine;
using namespace Engine::Sdl;
using TestSupport::QuadItem;
using TestSupport::RotatedQuadItem;
using TestSupport::TextItem;

namespace {

using Rgba = std::array<std::uint8_t, 4>;

constexpr Color White{1, 1, 1, 1};
constexpr Color Black{0, 0, 0, 1};
constexpr Color Red{1, 0, 0, 1};

bool Near(const Rgba& pixel, Rgba expected, int tolerance = 8) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(pixel[i] - expected[i]) > tolerance) return false;
    }
    return true;
}

std::string Describe(const Rgba& p) {
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + "," +
           std::to_string(p[3]);
}

// A 64 × 64 picture: green top half, blue bottom half, so a picture drawn upside down shows.
std::shared_ptr<Texture> WriteTwoToneTexture(const TestSupport::TempFolder& folder) {
    Picture picture{64, 64, std::vector<std::uint8_t>(64 * 64 * 4)};
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            std::uint8_t* p = &picture.rgba[(y * 64 + x) * 4];
            p[0] = 0;
            p[1] = y < 32 ? 200 : 0;
            p[2] = y < 32 ? 0 : 200;
            p[3] = 255;
        }
    }
    auto texture = std::make_shared<Texture>();
    texture->resourcePath = "Galgame/Backgrounds/two_tone";
    texture->file = folder.Path() / "two_tone.png";
    texture->width = 64;
    texture->height = 64;
    EXPECT_TRUE(WritePng(texture->file, picture));
    return texture;
}

class DrawListRendererTest : public ::testing::Test {
protected:
    Rgba At(Vector2 canvasPoint) const {
        const Vector2 pixel = CanvasViewport::Fit(target.Width(), target.Height()).ToPixels(canvasPoint);
        return target.PixelAt(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }

    // Pixels of a canvas rectangle that differ clearly from `background`.
    int InkIn(const Rect& canvasRect, Rgba background) const {
        const auto pixels = CanvasViewport::Fit(target.Width(), target.Height()).ToPixelRect(canvasRect);
        int ink = 0;
        for (int y = pixels.y; y < pixels.y + pixels.height; ++y) {
            for (int x = pixels.x; x < pixels.x + pixels.width; ++x) {
                if (!Near(target.PixelAt(x, y), background, 60)) ++ink;
            }
        }
        return ink;
    }

    SdlBackend backend;
    OffscreenRenderer target{backend.Fonts(), 960, 540};
    TestSupport::TempFolder folder;
};

}  // namespace

// The scene a screenshot must get right: a picture, a Chinese line in the default font and a rotated
// quad, written as PNG and read back.
TEST_F(DrawListRendererTest, DrawsPictureChineseTextAndRotatedQuadIntoAPng) {
    ASSERT_TRUE(target.Ready());
    DrawList list;
    list.clearColor = White;
    list.items.push_back(QuadItem({100, 500, 400, 400}, White, WriteTwoToneTexture(folder)));
    list.items.push_back(TextItem("中文测试", {100, 200}, 100, Black));
    list.items.push_back(RotatedQuadItem({1400, 540}, 400, 80, 30, Red));
    target.Render(list);

    const std::filesystem::path file = folder.Path() / "shot.png";
    ASSERT_TRUE(target.SavePng(file));
    const std::optional<Picture> shot = ReadPicture(file);
    ASSERT_TRUE(shot.has_value());
    ASSERT_EQ(shot->width, 960);
    ASSERT_EQ(shot->height, 540);
    const CanvasViewport viewport = CanvasViewport::Fit(960, 540);
    auto shotAt = [&](Vector2 canvasPoint) {
        const Vector2 p = viewport.ToPixels(canvasPoint);
        return shot->At(static_cast<int>(p.x), static_cast<int>(p.y));
    };

    // The picture's top half (green) is at the top of its rectangle on screen.
    EXPECT_TRUE(Near(shotAt({300, 800}), {0, 200, 0, 255})) << Describe(shotAt({300, 800}));
    EXPECT_TRUE(Near(shotAt({300, 600}), {0, 0, 200, 255})) << Describe(shotAt({300, 600}));
    EXPECT_TRUE(Near(shotAt({50, 700}), {255, 255, 255, 255}));

    // The rotated bar: along its length, turned counter-clockwise (up and to the right), not mirrored.
    const float along = 150;
    const Vector2 up{1400 + along * 0.8660254f, 540 + along * 0.5f};
    const Vector2 mirrored{1400 + along * 0.8660254f, 540 - along * 0.5f};
    EXPECT_TRUE(Near(shotAt({1400, 540}), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(shotAt(up), {255, 0, 0, 255})) << Describe(shotAt(up));
    EXPECT_TRUE(Near(shotAt(mirrored), {255, 255, 255, 255})) << Describe(shotAt(mirrored));
    // The corner of the same bar unrotated lies outside the rotated one.
    EXPECT_TRUE(Near(shotAt({1590, 570}), {255, 255, 255, 255}));

    // Ink in each glyph's em box above the baseline, none beyond the line's end or below the descent.
    for (int i = 0; i < 4; ++i) {
        const Rect em{100.0f + 100.0f * i + 10, 205, 80, 80};
        EXPECT_GT(InkIn(em, {255, 255, 255, 255}), 60) << "glyph " << i;
    }
    EXPECT_EQ(InkIn({520, 150, 300, 150}, {255, 255, 255, 255}), 0);
    EXPECT_EQ(InkIn({100, 100, 400, 60}, {255, 255, 255, 255}), 0);
    // 中's vertical stroke runs through the middle of its em box.
    EXPECT_TRUE(Near(shotAt({150, 240}), {0, 0, 0, 255}, 60)) << Describe(shotAt({150, 240}));

    // The file holds what the renderer drew.
    for (Vector2 point : {Vector2{300, 800}, Vector2{150, 240}, up}) {
        const Vector2 p = viewport.ToPixels(point);
        EXPECT_EQ(shotAt(point), target.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y)));
    }
}

// Quarter turns keep the picture turned, not mirrored: the two-tone picture's green top half lies on the
// left after a quarter turn counter-clockwise, at the bottom after a half turn and on the right after three.
TEST_F(DrawListRendererTest, PicturesTurnedByQuarterTurnsAreNotMirrored) {
    ASSERT_TRUE(target.Ready());
    const TexturePtr texture = WriteTwoToneTexture(folder);
    const struct {
        float degrees;
        Vector2 greenAt, blueAt;
    } cases[] = {
        {90, {860, 540}, {1060, 540}},
        {180, {960, 440}, {960, 640}},
        {270, {1060, 540}, {860, 540}},
        {-90, {1060, 540}, {860, 540}},
    };
    for (const auto& c : cases) {
        DrawList list;
        list.clearColor = White;
        DrawItem item = RotatedQuadItem({960, 540}, 400, 400, c.degrees, White);
        item.quad.texture = texture;
        list.items.push_back(item);
        target.Render(list);
        EXPECT_TRUE(Near(At(c.greenAt), {0, 200, 0, 255})) << c.degrees << ": " << Describe(At(c.greenAt));
        EXPECT_TRUE(Near(At(c.blueAt), {0, 0, 200, 255})) << c.degrees << ": " << Describe(At(c.blueAt));
    }
}

TEST_F(DrawListRendererTest, ModulatesBlendsAndClips) {
    DrawList list;
    list.clearColor = White;
    // A half-transparent red over white; a texture tinted by the quad's colour.
    list.items.push_back(QuadItem({0, 0, 400, 400}, Red.WithAlpha(0.5f)));
    list.items.push_back(QuadItem({500, 0, 400, 400}, Color{1, 0, 0, 1}, WriteTwoToneTexture(folder)));
    // Clipped to its left half.
    DrawItem clipped = QuadItem({1000, 0, 400, 400}, Black);
    clipped.quad.clip = Rect{1000, 0, 200, 1080};
    list.items.push_back(clipped);
    // Translucent and clipped to its top half.
    DrawItem translucent = QuadItem({1500, 500, 400, 400}, Color{0, 0, 1, 0.25f});
    translucent.quad.clip = Rect{0, 700, 1920, 380};
    list.items.push_back(translucent);
    // Fully transparent: draws nothing.
    list.items.push_back(QuadItem({1500, 0, 400, 400}, Black.WithAlpha(0)));
    target.Render(list);

    EXPECT_TRUE(Near(At({200, 200}), {255, 128, 128, 255})) << Describe(At({200, 200}));
    EXPECT_TRUE(Near(At({700, 300}), {0, 0, 0, 255})) << Describe(At({700, 300}));  // green × red
    EXPECT_TRUE(Near(At({1100, 200}), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(At({1300, 200}), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(At({1700, 200}), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(At({1700, 800}), {191, 191, 255, 255})) << Describe(At({1700, 800}));
    EXPECT_TRUE(Near(At({1700, 600}), {255, 255, 255, 255})) << Describe(At({1700, 600}));
}

// Every texel lands where it belongs, magnified and one to one (the software renderer's spans included).
TEST_F(DrawListRendererTest, MadeTexturesMapEveryTexel) {
    auto made = std::make_shared<Texture>();
    made->width = 2;
    made->height = 1;
    made->rgba = {255, 0, 0, 255, 0, 0, 255, 255};  // red, then blue
    auto stripes = std::make_shared<Texture>();
    stripes->width = 64;
    stripes->height = 1;
    for (int x = 0; x < 64; ++x)
        stripes->rgba.insert(stripes->rgba.end(), {static_cast<std::uint8_t>(x * 4), 0, 0, 255});
    DrawList list;
    list.items.push_back(QuadItem({0, 0, 800, 400}, White, made));
    list.items.push_back(QuadItem({1000, 0, 128, 100}, White, stripes));  // 64 pixels wide at half scale
    // Mirrored, it goes through the triangle path rather than a blit.
    DrawItem mirrored = QuadItem({1000, 200, 128, 100}, White, stripes);
    for (Vector2& uv : mirrored.quad.uvs) uv.x = 1 - uv.x;
    list.items.push_back(mirrored);
    target.Render(list);
    EXPECT_TRUE(Near(At({100, 200}), {255, 0, 0, 255})) << Describe(At({100, 200}));
    EXPECT_TRUE(Near(At({700, 200}), {0, 0, 255, 255})) << Describe(At({700, 200}));
    for (int x = 0; x < 64; ++x) {
        EXPECT_EQ(target.PixelAt(500 + x, 510)[0], x * 4) << "texel " << x;
        EXPECT_EQ(target.PixelAt(500 + x, 410)[0], (63 - x) * 4) << "mirrored texel " << x;
    }
}

TEST_F(DrawListRendererTest, APictureThatDoesNotDecodeWarnsOnceAndDrawsItsColour) {
    auto broken = std::make_shared<Texture>();
    broken->resourcePath = "Galgame/Backgrounds/broken";
    broken->file = folder.Write("broken.png", "not a png at all");
    DrawList list;
    list.clearColor = White;
    list.items.push_back(QuadItem({0, 0, 400, 400}, Color{0, 0.5f, 0, 1}, broken));
    LogCapture log;
    target.Render(list);
    target.Render(list);
    const auto warnings = log.Messages(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("broken.png"), std::string::npos) << warnings[0];
    EXPECT_TRUE(Near(At({200, 200}), {0, 128, 0, 255})) << Describe(At({200, 200}));
}

TEST_F(DrawListRendererTest, ACanvasOfAnotherShapeIsLetterboxed) {
    OffscreenRenderer square(backend.Fonts(), 400, 400);
    DrawList list;
    list.clearColor = White;
    list.items.push_back(QuadItem({0, 0, 1920, 1080}, Red.WithAlpha(0.0f)));
    list.items.push_back(QuadItem({1800, 960, 120, 120}, Red));  // the canvas's top-right corner
    square.Render(list);
    // 1920 × 1080 at 400 wide is 400 × 225, centred: bars of 87.5 pixels above and below.
    EXPECT_TRUE(Near(square.PixelAt(200, 40), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(square.PixelAt(200, 360), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(square.PixelAt(200, 200), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(square.PixelAt(395, 92), {255, 0, 0, 255})) << Describe(square.PixelAt(395, 92));
    // A quad reaching past the canvas does not paint the bars.
    list.items.push_back(QuadItem({-500, -500, 3000, 3000}, Red));
    square.Render(list);
    EXPECT_TRUE(Near(square.PixelAt(200, 40), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(square.PixelAt(200, 200), {255, 0, 0, 255}));
}

// Frames drawn as their changes over the last one come out pixel for pixel as the same frames drawn whole:
// a stretched picture, a translucent box, a line typing out, a turned quad moving, a run changing colour.
TEST_F(DrawListRendererTest, FramesDrawnAsTheirChangesMatchWholeFrames) {
    ASSERT_TRUE(target.Ready());
    OffscreenRenderer whole{backend.Fonts(), 960, 540};
    const TexturePtr picture = WriteTwoToneTexture(folder);
    const auto frame = [&](std::string_view text, float turn, Color textColor) {
        DrawList list;
        list.items.push_back(QuadItem({0, 0, 1920, 1080}, White, picture));
        list.items.push_back(QuadItem({80, 40, 1760, 300}, {0, 0, 0, 0.72f}));
        list.items.push_back(RotatedQuadItem({1400 + turn, 700}, 300, 60, turn, Red));
        list.items.push_back(TextItem(text, {120, 250}, 44, textColor));
        return list;
    };
    using Kind = DrawListRenderer::FrameUpdate::Kind;
    struct Step {
        DrawList list;
        Kind kind;
    };
    const Step steps[] = {
        {frame("清晨的雾", 10, White), Kind::Whole},
        {frame("清晨的雾气", 10, White), Kind::Damaged},
        {frame("清晨的雾气", 10, White), Kind::Unchanged},
        {frame("清晨的雾气", 25, White), Kind::Damaged},
        {frame("清晨的雾气还", 25, {1, 1, 0.5f, 1}), Kind::Damaged},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        const DrawListRenderer::FrameUpdate update = target.RenderChanges(steps[i].list);
        whole.Render(steps[i].list);
        EXPECT_EQ(update.kind, steps[i].kind);
        int area = 0;
        for (const auto& r : update.rects) area += r.width * r.height;
        if (update.kind == Kind::Damaged) {
            EXPECT_LT(area, 960 * 540 / 10);
        }
        int differing = 0;
        for (int y = 0; y < 540; ++y) {
            for (int x = 0; x < 960; ++x) differing += target.PixelAt(x, y) != whole.PixelAt(x, y);
        }
        EXPECT_EQ(differing, 0);
    }
    // A typed letter redraws one small rectangle around itself.
    target.RenderChanges(frame("清晨", 25, White));
    const DrawListRenderer::FrameUpdate typed = target.RenderChanges(frame("清晨的", 25, White));
    ASSERT_EQ(typed.rects.size(), 1u);
    EXPECT_LT(typed.rects[0].height, 44);  // 22 pixels a line at this scale, and the margins
    EXPECT_LT(typed.rects[0].width, 44);
}

// Turned pictures and text keep their orientation: the picture's top half stays on its turned top side,
// and a turned run's letters follow its slanted baseline.
TEST_F(DrawListRendererTest, TurnedPicturesAndTextFollowTheirTurn) {
    ASSERT_TRUE(target.Ready());
    DrawList list;
    list.clearColor = White;
    DrawItem picture = RotatedQuadItem({480, 540}, 400, 400, 30, White);
    picture.quad.texture = WriteTwoToneTexture(folder);
    list.items.push_back(picture);
    DrawItem text = TextItem("一二三四五六七八", {0, 0}, 60, Black);
    text.text.transform = Affine2D::Translation({1100, 300}) * Affine2D::Rotation(30);
    list.items.push_back(text);
    target.Render(list);
    if (const char* shot = std::getenv("GALGAME_TEST_SHOT")) (void)target.SavePng(shot);

    // 120 units from the centre along the turned up (green) and down (blue) directions.
    const Vector2 up{-120 * 0.5f, 120 * 0.866f};
    EXPECT_TRUE(Near(At(Vector2{480, 540} + up), {0, 200, 0, 255}, 30))
        << Describe(At(Vector2{480, 540} + up));
    EXPECT_TRUE(Near(At(Vector2{480, 540} - up), {0, 0, 200, 255}, 30))
        << Describe(At(Vector2{480, 540} - up));
    // Ink along the slanted line (400 units along it, 20 above the baseline), none where an upright run's
    // letters would be.
    const Vector2 along{0.866f, 0.5f}, above{-0.5f, 0.866f};
    const Vector2 slanted = Vector2{1100, 300} + along * 400 + above * 20;
    EXPECT_GT(InkIn({slanted.x - 30, slanted.y - 30, 60, 60}, {255, 255, 255, 255}), 20);
    EXPECT_EQ(InkIn({1100 + 380, 300, 60, 50}, {255, 255, 255, 255}), 0);
}
