/*
 * Checks which face the SDL backend picks for a font, a style and a glyph, and how text is
 * measured with it. Faces are compared by address, so equal pointers mean the same face; where the
 * drawn result matters, a line is rendered offscreen and its dark pixels are counted, which needs
 * no reference image. Each test creates its own SdlBackend, and the faces and metrics it hands out
 * are used only while that backend lives. The expectations rest on a CJK font being installed.
 */
#include <gtest/gtest.h>

#include "DrawFixtures.h"
#include "Engine/Backend/Sdl/FontLibrary.h"
#include "Engine/Backend/Sdl/OffscreenRenderer.h"
#include "Engine/Backend/Sdl/SdlBackend.h"
#include "Engine/Backend/Sdl/TtfFontMetrics.h"
#include "Engine/Core/Log.h"
#include "Engine/Resources/ResourceStore.h"
#include "Support/TempFolder.h"

using namespace Engine;
using namespace Engine::Sdl;

namespace {

// Pixels of the offscreen target that are not white.
int Ink(const OffscreenRenderer& target) {
    int ink = 0;
    for (int y = 0; y < target.Height(); ++y) {
        for (int x = 0; x < target.Width(); ++x) {
            const auto p = target.PixelAt(x, y);
            // The three channels are summed, so white is 765 and a pale edge pixel such as 220,
            // 220, 220 (660) does not count, while mid grey at 128 each (384) does.
            if (p[0] + p[1] + p[2] < 600) ++ink;
        }
    }
    return ink;
}

// Position, size and colour are fixed here, so two counts from the same backend differ only
// through the text, the font or the style. The target is new for each call and carries no ink over
// from an earlier one.
int InkOfLine(SdlBackend& backend, std::string_view text, FontPtr font, FontStyle style = FontStyle::Normal) {
    OffscreenRenderer target(backend.Fonts(), 480, 270);
    DrawList list;
    // Ink counts whatever is dark, so the background has to be white; with a dark one the whole
    // target would count as ink.
    list.clearColor = Color{1, 1, 1, 1};
    list.items.push_back(TestSupport::TextItem(text, {100, 500}, 120, Color{0, 0, 0, 1}, std::move(font)));
    list.items.back().text.style = style;
    target.Render(list);
    return Ink(target);
}

// Builds a Font by hand, without a ResourceStore, so the file may be missing or invalid. Two calls
// with the same path give two objects that share only their contents, not their address.
FontPtr FontFile(std::filesystem::path file) {
    auto font = std::make_shared<Font>();
    font->resourcePath = "Galgame/Fonts/dialogue_regular";
    font->file = std::move(file);
    return font;
}

}  // namespace

TEST(FontLibraryTest, TheDefaultFontIsAChineseFontFoundOnTheSystem) {
    SdlBackend backend;
    FontFace* face = backend.Fonts().DefaultFace(FontStyle::Normal);
    // Fatal, because the loop below calls through this pointer.
    ASSERT_NE(face, nullptr) << "no CJK font found; install fonts-noto-cjk";
    ASSERT_TRUE(backend.Fonts().DefaultFontFile().has_value());
    EXPECT_TRUE(std::filesystem::exists(backend.Fonts().DefaultFontFile()->file));
    // An ideograph, CJK punctuation and a Latin letter: mixed dialogue needs all of them from one
    // face. The cast prints a failing character as its code point.
    for (char32_t c : {U'中', U'。', U'A', U'「'}) EXPECT_TRUE(face->Provides(c)) << static_cast<int>(c);
    // A null font and the built-in one are the same face.
    auto builtin = std::make_shared<Font>();
    builtin->builtinDefault = true;
    EXPECT_EQ(backend.Fonts().Resolve(nullptr, FontStyle::Normal), face);
    EXPECT_EQ(backend.Fonts().Resolve(builtin.get(), FontStyle::Normal), face);
}

TEST(FontLibraryTest, FontFilesThatDoNotOpenWarnOnceAndDrawInTheDefaultFont) {
    TestSupport::TempFolder folder;
    SdlBackend backend;
    const int expectedInk = InkOfLine(backend, "对话文字", nullptr);
    // Without this floor the comparisons below would also hold if nothing were drawn at all, zero
    // being equal to zero.
    ASSERT_GT(expectedInk, 500);
    // Two ways to fail: a path with no file behind it, and a file that exists but holds no font
    // data.
    const std::filesystem::path cases[] = {folder.Path() / "missing.ttf",
                                           folder.Write("Galgame/Fonts/dialogue_bold.ttf", "not a font")};
    for (const std::filesystem::path& file : cases) {
        // A fresh capture for each file, so the count of one below belongs to this file alone.
        LogCapture log;
        FontPtr font = FontFile(file);
        EXPECT_EQ(InkOfLine(backend, "对话文字", font), expectedInk) << file;
        EXPECT_EQ(backend.Fonts().Resolve(font.get(), FontStyle::Normal),
                  backend.Fonts().DefaultFace(FontStyle::Normal));
        // The first object has been drawn and resolved by now. If the warning were remembered by
        // Font object instead of by file, this call would add a second one.
        InkOfLine(backend, "对话文字", FontFile(file));  // another font object for the same file
        const auto warnings = log.Messages(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u) << file;
        EXPECT_NE(warnings[0].find(file.filename().string()), std::string::npos) << warnings[0];
    }
}

// A role font of the game's resource store, here the system's CJK font copied in under a role's path.
TEST(FontLibraryTest, ARoleFontFromTheResourceStoreDrawsChinese) {
    SdlBackend backend;
    ASSERT_TRUE(backend.Fonts().DefaultFontFile().has_value());
    TestSupport::TempFolder game;
    // copy_file does not create missing parent directories, so they have to exist first.
    std::filesystem::create_directories(game.Path() / "Galgame/Fonts");
    std::filesystem::copy_file(backend.Fonts().DefaultFontFile()->file,
                               game.Path() / "Galgame/Fonts/dialogue_regular.ttc");
    ResourceStore store({game.Path()});
    FontPtr font = store.LoadFont("Galgame/Fonts/dialogue_regular");
    ASSERT_NE(font, nullptr);
    LogCapture log;
    // The copy has the same glyphs as the default font, so ink could not tell which of the two was
    // used; the face pointers can.
    FontFace* face = backend.Fonts().Resolve(font.get(), FontStyle::Normal);
    ASSERT_NE(face, nullptr);
    EXPECT_NE(face, backend.Fonts().DefaultFace(FontStyle::Normal));  // its own face, not the fallback
    EXPECT_TRUE(face->Provides(U'对'));
    EXPECT_GT(InkOfLine(backend, "对话文字", font), 500);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(FontLibraryTest, BoldTextIsHeavier) {
    SdlBackend backend;
    const int regular = InkOfLine(backend, "粗体文字", nullptr);
    // The margin is 15 percent: if the regular line has 2000 dark pixels, the bold one needs more
    // than 2300.
    EXPECT_GT(InkOfLine(backend, "粗体文字", nullptr, FontStyle::Bold), regular * 1.15);
}

TEST(FontLibraryTest, GlyphsAFontLacksComeFromTheDefaultFont) {
    const std::filesystem::path latinOnly = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!std::filesystem::exists(latinOnly)) GTEST_SKIP() << "no Latin-only font at " << latinOnly;
    SdlBackend backend;
    FontPtr font = FontFile(latinOnly);
    FontFace* face = backend.Fonts().Resolve(font.get(), FontStyle::Normal);
    ASSERT_NE(face, nullptr);
    // Had the file failed to open, Resolve would have returned the default face and the fallback
    // check below would prove nothing.
    ASSERT_NE(face, backend.Fonts().DefaultFace(FontStyle::Normal));
    // A glyph the requested face has stays with that face; only the missing one moves to the
    // default.
    EXPECT_EQ(backend.Fonts().FaceForGlyph(face, FontStyle::Normal, U'A'), face);
    EXPECT_EQ(backend.Fonts().FaceForGlyph(face, FontStyle::Normal, U'中'),
              backend.Fonts().DefaultFace(FontStyle::Normal));
    // Measured by the face that draws it.
    EXPECT_NEAR(FontMetrics::Current().Advance(font.get(), 100, FontStyle::Normal, U'中'), 100, 2);
}

TEST(FontLibraryTest, RealMetricsAreCurrentWhileTheBackendLives) {
    {
        // The inner block ends the backend's life before the last check. The metrics reference
        // taken from it must not be used after the block.
        SdlBackend backend;
        FontMetrics& metrics = FontMetrics::Current();
        EXPECT_EQ(&metrics, &backend.Metrics());
        EXPECT_NEAR(metrics.Advance(nullptr, 100, FontStyle::Normal, U'中'), 100, 2);
        // Shows that widths come from the glyphs: metrics with one width for every Latin letter
        // would fail here.
        EXPECT_LT(metrics.Advance(nullptr, 100, FontStyle::Normal, U'i'),
                  metrics.Advance(nullptr, 100, FontStyle::Normal, U'W'));
        EXPECT_EQ(metrics.Advance(nullptr, 100, FontStyle::Normal, U'\n'), 0);
        // Linear in the size, so layout at any size agrees with itself.
        EXPECT_FLOAT_EQ(metrics.Advance(nullptr, 37, FontStyle::Normal, U'g') * 2,
                        metrics.Advance(nullptr, 74, FontStyle::Normal, U'g'));
        EXPECT_GT(metrics.Ascent(nullptr, 100), 50);
        EXPECT_GT(metrics.Descent(nullptr, 100), 5);
        // The line height may fall short of ascent plus descent by at most one unit at size 100.
        EXPECT_GE(metrics.LineHeight(nullptr, 100),
                  metrics.Ascent(nullptr, 100) + metrics.Descent(nullptr, 100) - 1);
    }
    // With the backend gone, Current has to answer as the headless metrics do. Values are
    // compared, not addresses, since this is a separate instance.
    HeadlessFontMetrics headless;
    EXPECT_EQ(FontMetrics::Current().Advance(nullptr, 100, FontStyle::Normal, U'i'),
              headless.Advance(nullptr, 100, FontStyle::Normal, U'i'));
}

// Headless layout (tests, snapshots, the headless screenshots) places the characters a Chinese story uses
// where the window will: CJK characters and the symbols CJK fonts draw one em wide take a full em there too.
TEST(FontLibraryTest, HeadlessProportionsMatchTheDefaultFontForWideCharacters) {
    SdlBackend backend;
    ASSERT_NE(backend.Fonts().DefaultFace(FontStyle::Normal), nullptr) << "install fonts-noto-cjk";
    // Built directly over the font library, so real and headless widths can be asked for side by
    // side without going through Current.
    TtfFontMetrics real(backend.Fonts());
    HeadlessFontMetrics headless;
    for (char32_t c :
         {U'中', U'。', U'「', U'：', U'×', U'…', U'“', U'”', U'‘', U'·', U'→', U'★', U'○', U'①'}) {
        // At size 100 one em is 100 units. The real font may be off by one unit, the headless
        // value has to be exact.
        EXPECT_NEAR(real.Advance(nullptr, 100, FontStyle::Normal, c), 100, 1) << static_cast<int>(c);
        EXPECT_EQ(headless.Advance(nullptr, 100, FontStyle::Normal, c), 100) << static_cast<int>(c);
    }
}
