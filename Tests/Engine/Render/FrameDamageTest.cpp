/*
 * Checks which parts of the canvas are marked for redrawing between two draw lists.
 * FrameDamage::Between gives either a list of rectangles or the whole frame, and the tests feed it
 * first with hand-made quads, then with lists that DrawListBuilder makes from a real text box. The
 * typing test keeps its scene and changes only the text between two builds, so the difference is
 * exactly one letter.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Render/FrameDamage.h"
#include "Engine/UI/DrawListBuilder.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Support/UiTestScene.h"

using namespace Engine;
using TestSupport::UiTestScene;

namespace {

const Rect WholeCanvas{0, 0, 1920, 1080};

// The corners go around the rectangle starting at its x and y, so the quad is not twisted.
DrawItem Quad(const Rect& r, Color color = {1, 1, 1, 1}) {
    DrawItem item;
    item.quad.corners = {Vector2{r.x, r.y}, Vector2{r.XMax(), r.y}, Vector2{r.XMax(), r.YMax()},
                         Vector2{r.x, r.YMax()}};
    item.quad.color = color;
    return item;
}

DrawList Frame(std::initializer_list<DrawItem> items) {
    DrawList list;
    list.items = items;
    return list;
}

// Allows a hundredth of a unit on each side, so float rounding does not fail the check.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - 0.01f && inner.y >= outer.y - 0.01f && inner.XMax() <= outer.XMax() + 0.01f &&
           inner.YMax() <= outer.YMax() + 0.01f;
}

}  // namespace

TEST(FrameDamageTest, DamageCoversWhatChangedAndNothingElse) {
    const DrawItem back = Quad({0, 0, 1920, 1080}, {0.2f, 0.2f, 0.3f, 1});
    const DrawItem box = Quad({100, 100, 200, 50});
    const DrawItem movedBox = Quad({120, 100, 200, 50});
    const DrawItem mark = Quad({1500, 60, 30, 30});
    struct Case {
        const char* name;
        DrawList previous, next;
        std::vector<Rect> expected;
    };
    // The moved box covers x 100 to 300 before and 120 to 320 after, which join into one rectangle
    // 220 wide. The box at 1900, -20 reaches past the right edge and below zero, so of its 100 by
    // 40 only 20 by 20 is left. With alpha 0 nothing is visible, so nothing is damaged.
    const Case cases[] = {
        {"the same frame", Frame({back, box}), Frame({back, box}), {}},
        {"a box moved: both places, as one",
         Frame({back, box}),
         Frame({back, movedBox}),
         {{100, 100, 220, 50}}},
        {"a mark added on top", Frame({back, box}), Frame({back, box, mark}), {{1500, 60, 30, 30}}},
        {"a mark taken away between two", Frame({back, mark, box}), Frame({back, box}), {{1500, 60, 30, 30}}},
        {"two apart stay apart",
         Frame({back, box}),
         Frame({back, movedBox, mark}),
         {{100, 100, 220, 50}, {1500, 60, 30, 30}}},
        {"a box half off the canvas is cut at its edge",
         Frame({back}),
         Frame({back, Quad({1900, -20, 100, 40})}),
         {{1900, 0, 20, 20}}},
        {"an invisible box adds nothing",
         Frame({back}),
         Frame({back, Quad({10, 10, 10, 10}, {1, 1, 1, 0})}),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FrameDamage damage = FrameDamage::Between(c.previous, c.next, WholeCanvas);
        EXPECT_FALSE(damage.whole);
        EXPECT_EQ(damage.rects, c.expected);
    }
}

TEST(FrameDamageTest, NewBackdropsAndMostOfTheCanvasAreWholeFrames) {
    DrawList dark = Frame({Quad({0, 0, 1920, 1080}, {0, 0, 0, 1})});
    DrawList light = Frame({Quad({0, 0, 1920, 1080}, {1, 1, 1, 1})});
    // The quad covers the whole canvas and changes its colour, so there is no part that could be
    // kept.
    EXPECT_TRUE(FrameDamage::Between(dark, light, WholeCanvas).whole);
    DrawList cleared = dark;
    // The items are the same in both lists; the clear colour alone must force a whole frame.
    cleared.clearColor = {1, 0, 0, 1};
    EXPECT_TRUE(FrameDamage::Between(dark, cleared, WholeCanvas).whole);
    // 1400 by 800 is about 54 percent of the canvas and already counts as a whole frame, while 900
    // by 500 below is about 22 percent and stays a rectangle.
    EXPECT_TRUE(FrameDamage::Between(Frame({}), Frame({Quad({0, 0, 1400, 800})}), WholeCanvas).whole);
    EXPECT_FALSE(FrameDamage::Between(Frame({}), Frame({Quad({0, 0, 900, 500})}), WholeCanvas).whole);
}

// A line typing out in a dialogue box over a background: the next letter damages only the line it joins.
TEST(FrameDamageTest, ATypingFrameDamagesOnlyTheBodyTextsLineBox) {
    UiTestScene scene;
    UiTestScene::ImageBox("Background", scene.canvas, {0, 0, 1920, 1080})->color = {0.3f, 0.35f, 0.5f, 1};
    UiTestScene::ImageBox("DialogueBox", scene.canvas, {80, 40, 1760, 300})->color = {0, 0, 0, 0.72f};
    const Rect bodyRect{120, 70, 1680, 180};
    // Added last, after both image boxes, which is why the test can take the last draw item as the
    // text.
    auto* body = UiTestScene::Box("Body", scene.canvas, bodyRect)->AddComponent<Text>();
    body->fontSize = 44;
    const std::string line =
        "清晨的雾气还没有散去，她站在车站的月台上，望着远处渐渐驶来的列车，心里默默数着。雨还在下";
    // Returns a list of its own on each call, so the earlier frame stays as it was when the text
    // changes for the next one.
    const auto build = [&](std::size_t letters) {
        // The punctuation in the line is three bytes too, so the cut never falls inside a
        // character.
        body->text = line.substr(0, letters * 3);  // three bytes a letter
        DrawList list;
        DrawListBuilder::Build(scene.world, list);
        return list;
    };
    // One letter on the first line, and one letter once the line has wrapped onto a second.
    for (std::size_t shown : {std::size_t{5}, std::size_t{42}}) {
        SCOPED_TRACE(shown);
        const DrawList before = build(shown);
        const DrawList after = build(shown + 1);
        const FrameDamage damage = FrameDamage::Between(before, after, WholeCanvas);
        ASSERT_EQ(damage.rects.size(), 1u);
        const Rect& rect = damage.rects[0];
        // The new letter's pen position, on the canvas.
        const DrawText& run = after.items.back().text;
        // One glyph for each letter shown, so the last glyph is the one that was just added.
        ASSERT_EQ(run.glyphs.size(), shown + 1);
        const Vector2 pen = run.transform.Apply(run.glyphs.back().origin);
        EXPECT_TRUE(rect.Contains(pen));
        // The damage may reach past the text box by one font size, 44, on each side, since a glyph
        // can stand out a little from its line.
        EXPECT_TRUE(
            Inside(rect, {bodyRect.x - 44, bodyRect.y - 44, bodyRect.width + 88, bodyRect.height + 88}));
        // One line's height, not the box's: the lines above are left alone.
        EXPECT_LT(rect.height, 1.5f * body->fontSize);
        // At most two letters wide, 88 units, so the letters already on the line are mostly left
        // alone.
        EXPECT_LT(rect.width, 2 * body->fontSize);
        if (shown == 42) {
            const Vector2 firstPen = run.transform.Apply(run.glyphs.front().origin);
            // Y grows upward here: the first line lies above the damaged rectangle, so its pen has
            // the larger y.
            EXPECT_GT(firstPen.y, rect.YMax());
        }
    }
}
