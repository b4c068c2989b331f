/*
 * Opens a backlog view in a test scene with made-up history lines and checks the rows it lays out,
 * where it starts, how it scrolls and when it closes. The fixture puts the view on a stretched
 * node; the tests then find its viewport and rows by node name and compare their world rectangles,
 * in which y grows upward. Rectangles are valid only after a layout pass, so opening and dragging
 * each end with one, and a direct scroll needs its own before positions are read. Scroll offsets
 * run from 0 at the oldest line to the maximum at the newest.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Format.h"
#include "Engine/UI/LineBreaking.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/TextLayout.h"
#include "Galgame/Runtime/UI/GalgameBacklogView.h"
#include "Galgame/Runtime/UI/ViewTestScene.h"

using namespace GalgameFramework;

namespace {

// About 17 wrapped rows at the backlog's width: far more than a fixed row held.
std::string LongLine() {
    // Twelve repeats of 37 characters plus a closing 8 make 452, with no spaces to wrap at. Each
    // repeat holds four punctuation marks, which gives the line-start check below many chances to
    // fail.
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += "雨一直下着，走廊尽头的灯忽明忽暗，像是谁在很远的地方眨着眼睛。我数着脚步，";
    return text + "终于走到了门前。";
}

// Returns the short lines, then the long one if asked for, then a fixed last line: Lines(1, true)
// gives three entries and Lines(30, true) gives 32. The fixed last text lets a test recognise the
// newest row.
std::vector<GalgameHistoryLine> Lines(std::size_t shortLines, bool withLongLine) {
    std::vector<GalgameHistoryLine> lines;
    for (std::size_t i = 0; i < shortLines; ++i) lines.push_back({"", Engine::Format("第 {0} 句。", i)});
    if (withLongLine) lines.push_back({"校医", LongLine()});
    lines.push_back({"", "最后一句。"});
    return lines;
}

class GalgameBacklogViewTest : public ::testing::Test {
protected:
    GalgameBacklogViewTest() {
        Engine::Node* node = Engine::Node::Create("Backlog", scene.Canvas());
        node->Transform().Stretch();
        backlog = node->AddComponent<GalgameBacklogView>();
    }

    void Open(const std::vector<GalgameHistoryLine>& lines) {
        backlog->Open(lines, [](std::size_t) { return true; });
        Engine::LayoutPass::Run(scene.World());
    }

    Engine::Node& Viewport() const { return *scene.Canvas()->Find("Backlog/BacklogViewport"); }
    // The rows switched on, oldest first.
    std::vector<Engine::Node*> ShownRows() const {
        // The order comes from the child order of the content node; nothing is sorted here. Tests
        // call this again after each scroll, because the set of active rows may have changed.
        std::vector<Engine::Node*> rows;
        Engine::Node& content = *Viewport().Find("BacklogContent");
        for (std::size_t i = 0; i < content.ChildCount(); ++i) {
            if (content.Child(i)->ActiveSelf()) rows.push_back(content.Child(i));
        }
        return rows;
    }
    static const Engine::Text& LineText(Engine::Node& row) {
        return *row.Find("BacklogLine")->GetComponent<Engine::Text>();
    }

    // Presses at the viewport's centre, moves by `dy` in a few steps and releases there.
    void Drag(float dy) {
        Engine::LayoutPass::Run(scene.World());
        const Engine::Vector2 from = Viewport().Transform().WorldCenter();
        scene.Events().PointerDown(from);
        // The move is split into quarters: for dy = -200 the pointer passes -50, -100, -150 and
        // -200, so the release adds no further movement.
        for (int step = 1; step <= 4; ++step)
            scene.Events().PointerMove({from.x, from.y + dy * static_cast<float>(step) / 4});
        scene.Events().PointerUp({from.x, from.y + dy});
        Engine::LayoutPass::Run(scene.World());
    }

    TestSupport::ViewTestScene scene;
    GalgameBacklogView* backlog = nullptr;
};

TEST_F(GalgameBacklogViewTest, EachRowIsAsTallAsItsWrappedTextSoALongLineShowsWhole) {
    Open(Lines(1, true));
    const std::vector<Engine::Node*> rows = ShownRows();
    ASSERT_EQ(rows.size(), 3u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Engine::Text& text = LineText(*rows[i]);
        // Laid out in the rectangle it was given, cutting what does not fit, nothing is cut.
        Engine::TextLayoutSettings settings = text.Settings();
        // Only this local copy is set to truncate. The text component keeps its own overflow mode,
        // and the recomputed layout reports whether its box was too small.
        settings.verticalOverflow = Engine::VerticalWrapMode::Truncate;
        const Engine::TextLayout layout = Engine::TextLayout::Compute(text.text, settings);
        EXPECT_FALSE(layout.truncated) << "row " << i;
        const Engine::Rect row = TestSupport::ViewTestScene::WorldRect(*rows[i]);
        const Engine::Rect box = TestSupport::ViewTestScene::WorldRect(text.GetNode());
        EXPECT_GE(box.y, row.y) << "row " << i;
        EXPECT_LE(box.y + box.height, row.y + row.height) << "row " << i;
        // A row's y is its bottom edge, which must meet the top edge of the next newer row. The
        // last row has no neighbour below.
        if (i + 1 < rows.size()) {
            EXPECT_NEAR(row.y, TestSupport::ViewTestScene::WorldRect(*rows[i + 1]).YMax(), 0.5f)
                << "rows stack without gaps or overlaps";
        }
    }
    const Engine::Text& longText = LineText(*rows[1]);
    const Engine::TextLayout layout = longText.Layout();
    EXPECT_GT(layout.lines.size(), 10u);
    // The dialogue's line breaking: no wrapped row starts with closing punctuation.
    for (const Engine::TextLine& line : layout.lines)
        EXPECT_FALSE(Engine::IsNoLineStart(layout.glyphs[line.firstGlyph].codePoint));
}

TEST_F(GalgameBacklogViewTest, FewLinesSitAtTheBottomOfThePage) {
    Open(Lines(1, false));
    const std::vector<Engine::Node*> rows = ShownRows();
    ASSERT_EQ(rows.size(), 2u);
    const Engine::Rect page = TestSupport::ViewTestScene::WorldRect(Viewport());
    EXPECT_NEAR(TestSupport::ViewTestScene::WorldRect(*rows.back()).y, page.y, 0.5f);
    EXPECT_GT(TestSupport::ViewTestScene::WorldRect(*rows.front()).YMax(), page.y);
    // At least 100 units stay empty above the oldest row, so the two rows are not spread over the
    // page.
    EXPECT_LT(TestSupport::ViewTestScene::WorldRect(*rows.front()).YMax(), page.YMax() - 100);
    EXPECT_EQ(backlog->MaxScrollOffset(), 0);
}

TEST_F(GalgameBacklogViewTest, ItOpensAtTheNewestLineAndScrollsARowAtATime) {
    Open(Lines(30, true));
    const Engine::Rect page = TestSupport::ViewTestScene::WorldRect(Viewport());
    ASSERT_GT(backlog->MaxScrollOffset(), 0);
    EXPECT_EQ(backlog->ScrollOffset(), backlog->MaxScrollOffset());
    EXPECT_EQ(LineText(*ShownRows().back()).text, "最后一句。");
    EXPECT_NEAR(TestSupport::ViewTestScene::WorldRect(*ShownRows().back()).y, page.y, 0.5f);

    // Up one line: the top of the page is a row's top.
    backlog->Scroll(-1);
    Engine::LayoutPass::Run(scene.World());
    ASSERT_FALSE(ShownRows().empty());
    EXPECT_NEAR(TestSupport::ViewTestScene::WorldRect(*ShownRows().front()).YMax(), page.YMax(), 0.5f);
    backlog->Scroll(-1000);
    EXPECT_EQ(backlog->ScrollOffset(), 0);
    EXPECT_EQ(LineText(*ShownRows().front()).text, "第 0 句。");
    backlog->Scroll(1000);
    EXPECT_EQ(backlog->ScrollOffset(), backlog->MaxScrollOffset());
    EXPECT_TRUE(backlog->IsOpen());
    // The same step size means different things by position: the large scroll above stopped at the
    // end and left the view open, and only a further step from there closes it.
    backlog->Scroll(1);
    EXPECT_FALSE(backlog->IsOpen()) << "down past the end closes it";
}

TEST_F(GalgameBacklogViewTest, DraggingThePageScrollsItWithThePointer) {
    struct Case {
        float dy;  // canvas units, up positive
        float expectedFromEnd;
        bool open;
    };
    const Case cases[] = {
        {-200, 200, true},    // pulled down: older lines come in from above
        {-200000, -1, true},  // far down: stops at the oldest line (−1: the whole extent)
        {300, 0, true},       // pushed up at the end: stays at the newest line, and open
        {3, 0, false},        // hardly moved: a click, which scrolls down past the end
    };
    for (const Case& c : cases) {
        Open(Lines(30, true));
        const float end = backlog->MaxScrollOffset();
        Drag(c.dy);
        EXPECT_EQ(backlog->IsOpen(), c.open) << c.dy;
        // With -200 the expected offset is the maximum minus 200; the -1 marker gives 0. The
        // maximum is read after each opening and before the drag.
        const float expected = c.expectedFromEnd < 0 ? 0 : end - c.expectedFromEnd;
        if (c.open) {
            EXPECT_NEAR(backlog->ScrollOffset(), expected, 0.5f) << c.dy;
        }
    }
}

}  // namespace
