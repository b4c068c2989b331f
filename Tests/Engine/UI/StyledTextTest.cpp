/*
 * Checks how marked-up text becomes a list of characters that each carry an optional colour.
 * Visible joins the code points back into UTF-8, so the tag test can compare plain strings; the
 * colour tests look at single characters or call ParseMarkupColor directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/Text.h"
#include "Engine/UI/StyledText.h"

using namespace Engine;

namespace {

std::string Visible(const std::vector<StyledCharacter>& characters) {
    std::string text;
    for (const StyledCharacter& character : characters) AppendUtf8(text, character.codePoint);
    return text;
}

}  // namespace

TEST(StyledTextTest, KnownTagsAreRemovedAndEverythingElseStaysLiteral) {
    struct Case {
        std::string input;
        std::string visible;
    };
    // A tag needs both a known name and a readable value to be removed. A closing tag with nothing
    // open is removed as well.
    const Case cases[] = {
        {"<b>a</b><i>b</i>", "ab"},
        {"<color=red>a</color><color=\"#00ff0080\">b</color>", "ab"},
        {"<size=40>大</size>", "大"},
        {"1 < 2 > 0", "1 < 2 > 0"},
        {"<x>a</x>", "<x>a</x>"},
        {"<color=#12>a", "<color=#12>a"},  // not a colour
        {"<color=#ff00", "<color=#ff00"},  // half typed
        {"<b", "<b"},
        {"<size=big>a", "<size=big>a"},
        {"</b>a", "a"},
    };
    for (const Case& c : cases) EXPECT_EQ(Visible(DecodeStyledText(c.input, true)), c.visible) << c.input;
    EXPECT_EQ(Visible(DecodeStyledText("<b>a</b>", false)), "<b>a</b>");
}

TEST(StyledTextTest, NestedColoursRestoreTheOuterOne) {
    auto characters = DecodeStyledText("<color=#f00>a<color=#0000ff>b</color>c</color>d", true);
    ASSERT_EQ(characters.size(), 4u);
    EXPECT_EQ(characters[0].color, Color(1, 0, 0, 1));
    EXPECT_EQ(characters[1].color, Color(0, 0, 1, 1));
    EXPECT_EQ(characters[2].color, Color(1, 0, 0, 1));
    // Outside all colour tags the colour is empty rather than some default, so a caller can tell
    // the two apart.
    EXPECT_FALSE(characters[3].color.has_value());
}

TEST(StyledTextTest, ColourValues) {
    EXPECT_EQ(ParseMarkupColor("#FFF"), Color(1, 1, 1, 1));
    // Eight digits end with the alpha; shorter forms are opaque.
    EXPECT_EQ(ParseMarkupColor("#00000000"), Color(0, 0, 0, 0));
    EXPECT_EQ(ParseMarkupColor("'Yellow'"), Color(1, 1, 0, 1));
    EXPECT_FALSE(ParseMarkupColor("#GGG").has_value());
    EXPECT_FALSE(ParseMarkupColor("chartreuse-ish").has_value());
}
