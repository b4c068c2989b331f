#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Text.h"
#include "Engine/UI/TextLayout.h"

using namespace Engine;

namespace {

// Headless metrics at size 20: wide characters 20, others 10; line height 23; ascent 17.6, descent 2.4,
// so the baseline is 19.1 below the top of a line box.
constexpr float Size = 20;
constexpr float BaselineFromTop = 19.1f;

TextLayoutSettings Settings(float width, float height = 1000) {
    TextLayoutSettings settings;
    settings.fontSize = Size;
    settings.rectSize = {width, height};
    return settings;
}

std::vector<std::string> LineTexts(const TextLayout& layout) {
    std::vector<std::string> texts;
    for (const TextLine& line : layout.lines) {
        std::string text;
        for (std::size_t i = 0; i < line.glyphCount; ++i)
            AppendUtf8(text, layout.glyphs[line.firstGlyph + i].codePoint);
        texts.push_back(std::string(TrimEndView(text)));
    }
    return texts;
}

}  // namespace

TEST(TextLayoutTest, BreaksLinesLikeChineseAndLatinText) {
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"一二三四五六七", 60, {"一二三", "四五六", "七"}},
        // A closing mark never starts a line: the character before it moves down with it.
        {"一二三。四", 60, {"一二", "三。四"}},
        {"一二三！」四", 80, {"一二", "三！」四"}},
        {"他说：“好”", 60, {"他说：", "“好”"}},
        // An opening mark never ends a line.
        {"一二「三」", 60, {"一二", "「三」"}},
        {"一（二三", 40, {"一", "（二", "三"}},
        // Latin text breaks after spaces; the space that ends a line does not count.
        {"hello world foo", 120, {"hello world", "foo"}},
        {"hello   world", 60, {"hello", "world"}},
        // A word longer than the line is cut between characters.
        {"abcdefgh", 50, {"abcde", "fgh"}},
        // Latin next to Chinese may break at the boundary.
        {"ab一二", 30, {"ab", "一", "二"}},
        {"第1章开始", 50, {"第1章", "开始"}},
        // Hard breaks, also a blank line and a Windows line end.
        {"一\n\n二", 1000, {"一", "", "二"}},
        {"一\r\n二", 1000, {"一", "二"}},
        // Marks alone that never fit are still cut rather than lost.
        {"。。。。", 40, {"。。", "。。"}},
        {"", 100, {""}},
    };
    for (const Case& c : cases) {
        TextLayout layout = TextLayout::Compute(c.text, Settings(c.width));
        EXPECT_EQ(LineTexts(layout), c.lines) << c.text;
        for (const TextLine& line : layout.lines) EXPECT_LE(line.width, c.width) << c.text;
    }
}

TEST(TextLayoutTest, OverflowKeepsLinesWhole) {
    TextLayoutSettings settings = Settings(30);
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    settings.alignment = TextAnchor::UpperCenter;
    TextLayout layout = TextLayout::Compute("一二三四\n五", settings);
    EXPECT_EQ(LineTexts(layout), (std::vector<std::string>{"一二三四", "五"}));
    EXPECT_FLOAT_EQ(layout.lines[0].x, -25);  // centred, overhanging both sides
    EXPECT_FLOAT_EQ(layout.lines[1].x, 5);
    EXPECT_FLOAT_EQ(layout.size.x, 80);
}

TEST(TextLayoutTest, AlignsTheBlockAndEachLineInTheRectangle) {
    struct Case {
        TextAnchor alignment;
        float x;
        float baseline;
    };
    // "ab" is 20 wide and one line box 23 high in a 100 × 100 rectangle.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 100 - BaselineFromTop},
        {TextAnchor::UpperRight, 80, 100 - BaselineFromTop},
        {TextAnchor::MiddleCenter, 40, 61.5f - BaselineFromTop},
        {TextAnchor::MiddleLeft, 0, 61.5f - BaselineFromTop},
        {TextAnchor::LowerCenter, 40, 23 - BaselineFromTop},
        {TextAnchor::LowerRight, 80, 23 - BaselineFromTop},
    };
    for (const Case& c : cases) {
        TextLayoutSettings settings = Settings(100, 100);
        settings.alignment = c.alignment;
        TextLayout layout = TextLayout::Compute("ab", settings);
        ASSERT_EQ(layout.glyphs.size(), 2u);
        EXPECT_NEAR(layout.glyphs[0].origin.x, c.x, 1e-4) << static_cast<int>(c.alignment);
        EXPECT_NEAR(layout.glyphs[1].origin.x, c.x + 10, 1e-4);
        EXPECT_NEAR(layout.glyphs[0].origin.y, c.baseline, 1e-4) << static_cast<int>(c.alignment);
    }
}

TEST(TextLayoutTest, LineSpacingSetsTheDistanceBetweenBaselines) {
    TextLayoutSettings settings = Settings(100, 200);
    settings.lineSpacing = 2;
    settings.alignment = TextAnchor::LowerLeft;
    TextLayout layout = TextLayout::Compute("a\nb", settings);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_FLOAT_EQ(layout.lineAdvance, 46);
    EXPECT_FLOAT_EQ(layout.size.y, 23 + 46);
    EXPECT_NEAR(layout.lines[0].baseline, 69 - BaselineFromTop, 1e-4);
    EXPECT_NEAR(layout.lines[1].baseline, 69 - BaselineFromTop - 46, 1e-4);
}

TEST(TextLayoutTest, TruncationDropsLinesThatDoNotFitWhileOverflowKeepsThem) {
    TextLayoutSettings settings = Settings(100, 50);  // two 23-unit lines fit, a third does not
    settings.alignment = TextAnchor::MiddleCenter;
    TextLayout truncated = TextLayout::Compute("一\n二\n三", settings);
    EXPECT_EQ(LineTexts(truncated), (std::vector<std::string>{"一", "二"}));
    EXPECT_TRUE(truncated.truncated);
    EXPECT_NEAR(truncated.lines[0].baseline, 25 + 23 - BaselineFromTop, 1e-4);

    settings.verticalOverflow = VerticalWrapMode::Overflow;
    TextLayout overflowing = TextLayout::Compute("一\n二\n三", settings);
    EXPECT_EQ(overflowing.lines.size(), 3u);
    EXPECT_FALSE(overflowing.truncated);
    EXPECT_NEAR(overflowing.lines[0].baseline, 25 + 34.5f - BaselineFromTop, 1e-4);  // block of 69, centred

    TextLayout tooLow = TextLayout::Compute("一", Settings(100, 10));
    EXPECT_TRUE(tooLow.lines.empty());
    EXPECT_TRUE(tooLow.glyphs.empty());
}

TEST(TextLayoutTest, BestFitTakesTheLargestWholeSizeThatFits) {
    struct Case {
        std::string text;
        float width;
        float height;
        float minSize;
        float maxSize;
        float expected;
    };
    const Case cases[] = {
        {"一二三四", 100, 30, 10, 40, 25},  // one line: 4 × 25 = 100 wide
        {"一二三四", 60, 60, 10, 40, 26},   // two lines of two: 2 × 1.15 × 26 = 59.8 high
        {"一二三四", 1000, 1000, 10, 40, 40},
        {"一二三四", 10, 10, 20, 40, 20},   // nothing fits: the smallest size
        {"一二三四", 100, 30, 30, 12, 30},  // a maximum below the minimum is the minimum
    };
    for (const Case& c : cases) {
        TextLayoutSettings settings = Settings(c.width, c.height);
        settings.fontSize = 99;  // ignored while best fit is on
        settings.bestFit = true;
        settings.bestFitMinSize = c.minSize;
        settings.bestFitMaxSize = c.maxSize;
        TextLayout layout = TextLayout::Compute(c.text, settings);
        EXPECT_FLOAT_EQ(layout.fontSize, c.expected) << c.width << "x" << c.height;
    }
}

TEST(TextLayoutTest, RichTextTagsStyleGlyphsAndLeaveNoTrace) {
    TextLayoutSettings settings = Settings(1000);
    TextLayout layout = TextLayout::Compute("<b>粗</b><color=#ff0000>红</color>", settings);
    ASSERT_EQ(layout.glyphs.size(), 2u);
    EXPECT_EQ(layout.glyphs[0].style, FontStyle::Bold);
    EXPECT_FALSE(layout.glyphs[0].color.has_value());
    EXPECT_EQ(layout.glyphs[1].style, FontStyle::Normal);
    EXPECT_EQ(layout.glyphs[1].color, Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(layout.glyphs[1].origin.x, 20);
    EXPECT_EQ(layout.glyphs[1].byteOffset, std::string("<b>粗</b><color=#ff0000>").size());

    settings.richText = false;
    EXPECT_EQ(LineTexts(TextLayout::Compute("<b>粗</b>", settings)), (std::vector<std::string>{"<b>粗</b>"}));
}

TEST(TextLayoutTest, PreferredSizeMeasuresUnwrappedWidthAndWrappedHeight) {
    TextLayoutSettings settings = Settings(40);
    EXPECT_FLOAT_EQ(TextLayout::PreferredWidth("一二三\nab", settings), 60);
    EXPECT_FLOAT_EQ(TextLayout::PreferredHeight("一二三\nab", settings), 23 * 3);  // "一二" "三" "ab"
}
