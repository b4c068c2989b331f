/*
 * Checks that GetFont turns a role into a font file, remembers the result, and falls back to the
 * built-in font with one warning per role, and that Apply puts such a font on a text. The font
 * files hold just a word, as the tests look at the resource path and the fallback flag and not at
 * glyphs. The cache is shared by all callers, so the tests depend on it being empty when each
 * begins.
 */
#include <gtest/gtest.h>

#include "Engine/UI/Text.h"
#include "Galgame/Runtime/UI/GalgameFontUtility.h"
#include "Galgame/Runtime/UI/ViewTestScene.h"

using namespace GalgameFramework;

namespace {

// Compared as a whole, so a change to the wording of the warning has to be made here too. The path
// carries no extension, because several are accepted.
const char* const BoldMissing =
    "Missing galgame font Resources/Galgame/Fonts/dialogue_bold. Falling back to LegacyRuntime.ttf.";

TEST(GalgameFontUtilityTest, EachRoleLoadsItsOwnFileAndUnknownRolesGetTheRegularFont) {
    TestSupport::ViewTestScene scene;
    // Each role gets a different extension, .ttf, .otf and .ttc, to show that all three are found
    // from a path without one.
    scene.WriteFile("Galgame/Fonts/dialogue_regular.ttf", "regular");
    scene.WriteFile("Galgame/Fonts/dialogue_bold.otf", "bold");
    scene.WriteFile("Galgame/Fonts/dialogue_heavy.ttc", "heavy");

    // The last two rows cast numbers that match no named role; they must land on the regular font
    // and not fail.
    const struct {
        GalgameFontRole role;
        const char* resourcePath;
    } cases[] = {
        {GalgameFontRole::Regular, "Galgame/Fonts/dialogue_regular"},
        {GalgameFontRole::Bold, "Galgame/Fonts/dialogue_bold"},
        {GalgameFontRole::Heavy, "Galgame/Fonts/dialogue_heavy"},
        {static_cast<GalgameFontRole>(7), "Galgame/Fonts/dialogue_regular"},
        {static_cast<GalgameFontRole>(-1), "Galgame/Fonts/dialogue_regular"},
    };
    for (const auto& c : cases) {
        Engine::FontPtr font = GalgameFontUtility::GetFont(c.role);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->resourcePath, c.resourcePath) << static_cast<int>(c.role);
        EXPECT_FALSE(font->builtinDefault);
    }
    // Covers the two unknown roles as well: falling back to the regular font is silent.
    EXPECT_TRUE(scene.Log().Entries().empty());
}

TEST(GalgameFontUtilityTest, MissingFontWarnsOncePerRoleAndKeepsTheBuiltInFallback) {
    TestSupport::ViewTestScene scene;
    scene.WriteFile("Galgame/Fonts/dialogue_regular.ttf", "regular");

    Engine::FontPtr first = GalgameFontUtility::GetFont(GalgameFontRole::Bold);
    Engine::FontPtr second = GalgameFontUtility::GetFont(GalgameFontRole::Bold);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->builtinDefault);
    // The fallback is remembered like a loaded font, so the second call returns the same object
    // without a new warning.
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, Engine::BuiltinDefaultFont());
    EXPECT_EQ(scene.Warnings(), std::vector<std::string>{BoldMissing});

    // The heavy role reports its own file once too; the regular one is there.
    GalgameFontUtility::GetFont(GalgameFontRole::Heavy);
    GalgameFontUtility::GetFont(GalgameFontRole::Heavy);
    GalgameFontUtility::GetFont(GalgameFontRole::Regular);
    // Comparing the whole list checks order and number: one for bold from above, one for heavy
    // despite two calls, none for regular.
    EXPECT_EQ(scene.Warnings(),
              (std::vector<std::string>{BoldMissing,
                                        "Missing galgame font Resources/Galgame/Fonts/dialogue_heavy. "
                                        "Falling back to LegacyRuntime.ttf."}));
}

TEST(GalgameFontUtilityTest, TheCacheOutlivesTheResourceStoreItWasFilledFrom) {
    Engine::FontPtr cached;
    {
        TestSupport::ViewTestScene first;
        first.WriteFile("Galgame/Fonts/dialogue_heavy.ttf", "heavy");
        cached = GalgameFontUtility::GetFont(GalgameFontRole::Heavy);
        // Without this check the comparison below could pass for the wrong reason, since the
        // built-in font is one shared object.
        ASSERT_FALSE(cached->builtinDefault);
        // A later scene with other roots (here: no font files at all) keeps using the loaded font.
        TestSupport::TempFolder empty;
        Engine::ResourceStore otherStore{{empty.Path()}};
        // Has to come after otherStore: locals are destroyed in reverse order, so the scope ends
        // while its store still exists.
        Engine::ScopedCurrent<Engine::ResourceStore> scope{otherStore};
        Engine::LogCapture log;
        EXPECT_EQ(GalgameFontUtility::GetFont(GalgameFontRole::Heavy), cached);
        EXPECT_TRUE(log.Entries().empty());
    }
}

TEST(GalgameFontUtilityTest, ApplySetsFontNormalStyleAndLineSpacing) {
    TestSupport::ViewTestScene scene;
    scene.WriteFile("Galgame/Fonts/dialogue_bold.ttf", "bold");
    Engine::Text* text = Engine::Node::Create("Label", scene.Canvas())->AddComponent<Engine::Text>();
    // Style and spacing start at values that Apply must overwrite, so leaving them untouched would
    // fail.
    text->fontStyle = Engine::FontStyle::Bold;
    text->lineSpacing = 3;

    GalgameFontUtility::Apply(text, GalgameFontRole::Bold, 1.2f);
    ASSERT_NE(text->font, nullptr);
    EXPECT_EQ(text->font->resourcePath, "Galgame/Fonts/dialogue_bold");
    EXPECT_EQ(text->fontStyle, Engine::FontStyle::Normal);
    EXPECT_FLOAT_EQ(text->lineSpacing, 1.2f);

    // Without the file the text still gets normal style, the spacing and the built-in font.
    text->fontStyle = Engine::FontStyle::BoldAndItalic;
    // No heavy file was written, so this call takes the fallback path.
    GalgameFontUtility::Apply(text, GalgameFontRole::Heavy, 1.15f);
    EXPECT_TRUE(text->font->builtinDefault);
    EXPECT_EQ(text->fontStyle, Engine::FontStyle::Normal);
    EXPECT_FLOAT_EQ(text->lineSpacing, 1.15f);

    GalgameFontUtility::Apply(nullptr, GalgameFontRole::Regular, 1);  // no text node: nothing to do
}

}  // namespace
