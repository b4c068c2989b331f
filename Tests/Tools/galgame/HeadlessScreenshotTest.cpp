// `galgame run --headless` writes real pixels for `screenshot FILE`: a scene of the test's own with a
// picture, a Chinese text and a rotated button, checked by pixel statistics at chosen points.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Engine/Backend/Sdl/CanvasViewport.h"
#include "Engine/Backend/Sdl/PictureFile.h"
#include "Engine/Resources/ResourceStore.h"
#include "Support/TempFolder.h"

using Engine::Vector2;
using Engine::Sdl::CanvasViewport;
using Engine::Sdl::Picture;

namespace {

// Places are in canvas units from the bottom left. Picture covers x 100 to 500 and y 500 to 900,
// Line covers x 100 to 900 and y 150 to 310, and Turned is a 400 by 80 bar around (1400, 540),
// rotated by 30 degrees. They do not overlap, so a sampled point shows one of them or the white
// background.
constexpr const char* SceneFile =
    R"({"nodes": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "Background", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
   "components": [{"type": "Image", "color": [1, 1, 1, 1], "raycastTarget": false}]},
  {"name": "Picture", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                               "anchoredPosition": [100, 500], "sizeDelta": [400, 400]},
   "components": [{"type": "Image", "sprite": "Galgame/CG/two_tone"}]},
  {"name": "Line", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                            "anchoredPosition": [100, 150], "sizeDelta": [800, 160]},
   "components": [{"type": "Text", "text": "中文测试", "fontSize": 100, "color": [0, 0, 0, 1],
                   "alignment": "MiddleLeft", "raycastTarget": false}]},
  {"name": "Turned", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [1400, 540],
                              "sizeDelta": [400, 80], "rotation": 30},
   "components": [{"type": "Image", "color": [1, 0, 0, 1]}, {"type": "Button"}]}
]}]})";

// Makes one shell word of the text; a quote inside it is written as '\'' so that the word does not
// end early.
std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Compares red, green and blue one by one and ignores alpha. With the default tolerance, an
// expected 200 accepts 188 to 212, which leaves room for filtering and rounding.
bool Near(const std::array<std::uint8_t, 4>& pixel, std::array<int, 3> expected, int tolerance = 12) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(pixel[i] - expected[i]) > tolerance) return false;
    }
    return true;
}

}  // namespace

TEST(HeadlessScreenshotTest, TheScreenshotEventWritesTheFramesPixels) {
    TestSupport::TempFolder game;
    game.Write("Scenes/scenes.json", R"({"scenes": ["Shot.json"]})");
    game.Write("Scenes/Shot.json", SceneFile);
    // Everything starts at 255, and the loop sets only the three colours, so the picture stays
    // opaque.
    Picture twoTone{64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 255)};
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Rows follow one another with four bytes a pixel: x 1, y 2 starts at byte (2 * 64 +
            // 1) * 4 = 516.
            std::uint8_t* p = &twoTone.rgba[(y * 64 + x) * 4];
            p[0] = 0;
            p[1] = y < 32 ? 200 : 0;  // green above, blue below
            p[2] = y < 32 ? 0 : 200;
        }
    }
    std::filesystem::create_directories(game.Path() / "Resources/Galgame/CG");
    ASSERT_TRUE(Engine::Sdl::WritePng(game.Path() / "Resources/Galgame/CG/two_tone.png", twoTone));
    const std::filesystem::path shot = game.Path() / "shot.png";
    game.Write("events.txt", "screenshot " + shot.string() + "\n");

    const std::filesystem::path tool =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "galgame";
    // Standard output is dropped, while the error stream goes to a file so that a failed run can
    // show its messages in the assertion below.
    const std::string command =
        Quote(tool.string()) + " run --headless --game " + Quote(game.Path().string()) + " --data-dir " +
        Quote((game.Path() / "data").string()) + " --events " + Quote((game.Path() / "events.txt").string()) +
        " >/dev/null 2>" + Quote((game.Path() / "err").string());
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << Engine::ReadWholeFile(game.Path() / "err").value_or("");

    const std::optional<Picture> picture = Engine::Sdl::ReadPicture(shot);
    ASSERT_TRUE(picture.has_value());
    // The size is checked before any pixel is read, because the viewport below is fitted to
    // exactly 1920 by 1080.
    ASSERT_EQ(picture->width, 1920);
    ASSERT_EQ(picture->height, 1080);
    const CanvasViewport viewport = CanvasViewport::Fit(1920, 1080);
    // Turns a canvas point into a pixel of the screenshot, so the checks can use the same
    // coordinates as the scene file.
    auto at = [&](Vector2 canvasPoint) {
        const Vector2 p = viewport.ToPixels(canvasPoint);
        return picture->At(static_cast<int>(p.x), static_cast<int>(p.y));
    };

    EXPECT_TRUE(Near(at({300, 800}), {0, 200, 0}));  // the picture's upper half
    // The picture's middle is at y 700, so 800 lies in the green half and 600 in the blue one. A
    // picture drawn upside down would fail both checks.
    EXPECT_TRUE(Near(at({300, 600}), {0, 0, 200}));
    EXPECT_TRUE(Near(at({1400, 540}), {255, 0, 0}));  // the button, turned counter-clockwise
    // 0.866 and 0.5 are the cosine and sine of 30 degrees. The point, about (1530, 615), lies 150
    // along the turned bar, within its half length of 200; an unturned bar would reach only up to
    // y 580.
    EXPECT_TRUE(Near(at({1400 + 150 * 0.866f, 540 + 150 * 0.5f}), {255, 0, 0}));
    // The mirror point, about (1530, 465), would be red if the bar were turned the other way.
    EXPECT_TRUE(Near(at({1400 + 150 * 0.866f, 540 - 150 * 0.5f}), {255, 255, 255}));

    // Ink where the line is, none past its end.
    auto inkIn = [&](float left, float bottom, float width, float height) {
        // Samples every second unit both ways and counts points where some channel is more than 60
        // away from white, so faint edge pixels are not taken for ink.
        int ink = 0;
        for (float y = bottom; y < bottom + height; y += 2) {
            for (float x = left; x < left + width; x += 2) {
                if (!Near(at({x, y}), {255, 255, 255}, 60)) ++ink;
            }
        }
        return ink;
    };
    // Four characters at size 100 take about 400 units from x 100. The first area gives 210 * 80 =
    // 16800 samples, of which more than 400 must be ink; the second starts at 560, past the end of
    // the text.
    EXPECT_GT(inkIn(100, 150, 420, 160), 400);
    EXPECT_EQ(inkIn(560, 150, 340, 160), 0);
}
