/*
 * Runs the layout pass over small node trees and compares the children's world bounds with sums
 * worked out by hand. Each test builds a scene, configures a layout group and its children, then
 * calls LayoutPass::Run before it looks at any bounds; after a change to the children it runs the
 * pass again. World y grows upwards, so the first child of a column has the largest y.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/UI/Button.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/LayoutPass.h"
#include "Engine/UI/Text.h"
#include "Support/UiTestScene.h"

using namespace Engine;
using TestSupport::UiTestScene;

namespace {

// The expected rectangle gives the lower-left corner, then width and height. The node's name is
// printed because many checks share this helper.
void ExpectBounds(const Node* node, Rect expected) {
    const Rect actual = node->Transform().WorldBounds();
    EXPECT_NEAR(actual.x, expected.x, 0.01) << node->Name();
    EXPECT_NEAR(actual.y, expected.y, 0.01) << node->Name();
    EXPECT_NEAR(actual.width, expected.width, 0.01) << node->Name();
    EXPECT_NEAR(actual.height, expected.height, 0.01) << node->Name();
}

}  // namespace

TEST(LayoutPassTest, DialogueActionRowSharesItsWidthAmongFourButtons) {
    UiTestScene scene;
    // The dialogue box: 120 in from each side, 300 high, on the bottom edge.
    Node* box = Node::Create("Box", scene.canvas);
    box->Transform().SetAnchors({0, 0}, {1, 0});
    box->Transform().SetPivot({0.5f, 0});
    // The anchors span the parent's width, so a negative x shrinks the box from it: 1920 - 240 =
    // 1680.
    box->Transform().SetSizeDelta({-240, 300});
    box->Transform().SetAnchoredPosition({0, 0});
    Node* row = Node::Create("DialogueActions", box);
    row->Transform().SetAnchors({0, 0}, {1, 0});
    row->Transform().SetPivot({0.5f, 0});
    // Again relative to the parent in x: 0 makes the row as wide as the box, while 46 is its real
    // height.
    row->Transform().SetSizeDelta({0, 46});
    row->Transform().SetAnchoredPosition({0, 20});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->padding = {260, 90, 0, 0};
    group->spacing = 110;
    group->childAlignment = TextAnchor::MiddleCenter;
    std::vector<Node*> buttons;
    for (const char* name : {"SpeedButton", "SaveButton", "LoadButton", "SkipButton"}) {
        Node* button = Node::Create(name, row);
        button->AddComponent<Image>()->color = Color(1, 1, 1, 0.01f);
        button->AddComponent<Button>();
        buttons.push_back(button);
    }

    LayoutPass::Run(scene.world);
    // 1680 wide less 260 + 90 + 3 × 110 leaves 250 for each button.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        ExpectBounds(buttons[i], {120 + 260 + 360.0f * i, 20, 250, 46});

    // An inactive child or one that ignores layout takes no share.
    buttons[3]->SetActive(false);
    // With two buttons left there is also just one gap, so the spacing taken off drops from 330 to
    // 110.
    buttons[2]->AddComponent<LayoutElement>()->ignoreLayout = true;
    LayoutPass::Run(scene.world);
    ExpectBounds(buttons[0], {380, 20, 610, 46});  // 1680 - 350 - 110 = 1220, two ways
    ExpectBounds(buttons[1], {380 + 610 + 110, 20, 610, 46});
}

TEST(LayoutPassTest, ChoiceColumnStacksFixedButtonsCentred) {
    UiTestScene scene;
    Node* column = Node::Create("Column", scene.canvas);  // centred, 556 × 360: from y 360 to 720
    column->Transform().SetSizeDelta({556, 360});
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    group->spacing = 12;
    group->childAlignment = TextAnchor::MiddleCenter;
    // Without control the group only moves the buttons and they keep their own size; without
    // expansion the spare 144 units stay outside the block instead of spreading the buttons apart.
    group->childControlWidth = group->childControlHeight = false;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    auto addButton = [&](int index) {
        Node* button = Node::Create("Choice" + std::to_string(index), column);
        button->Transform().SetSizeDelta({556, 64});
        auto* element = button->AddComponent<LayoutElement>();
        // The layout sizes repeat the size delta, and a flexible size of 0 keeps the buttons from
        // asking for more.
        element->preferredWidth = element->minWidth = 556;
        element->preferredHeight = element->minHeight = 64;
        element->flexibleWidth = element->flexibleHeight = 0;
        button->AddComponent<Image>();
        return button;
    };
    std::vector<Node*> buttons;
    for (int i = 0; i < 3; ++i) buttons.push_back(addButton(i));
    LayoutPass::Run(scene.world);
    // Three buttons and two gaps take 216 of 360: 72 free above and below.
    ExpectBounds(buttons[0], {682, 720 - 72 - 64, 556, 64});
    // One button and one gap make a step of 76.
    ExpectBounds(buttons[1], {682, 720 - 72 - 64 - 76, 556, 64});
    ExpectBounds(buttons[2], {682, 360 + 72, 556, 64});

    // Six buttons need 444: they stick out 42 above and 42 below.
    for (int i = 3; i < 6; ++i) buttons.push_back(addButton(i));
    LayoutPass::Run(scene.world);
    // The block stays centred as it grows, so the first button moves up by half of the three added
    // steps: from 584 to 698, which is 3 × 76 / 2 = 114.
    ExpectBounds(buttons[0], {682, 720 + 42 - 64, 556, 64});
    ExpectBounds(buttons[5], {682, 360 - 42, 556, 64});
}

TEST(LayoutPassTest, ControlledChildrenTakeTheirGraphicsPreferredSizes) {
    UiTestScene scene;
    Node* row = UiTestScene::Box("Row", scene.canvas, {100, 100, 400, 50});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    group->spacing = 5;
    Node* label = Node::Create("Label", row);
    Text* text = label->AddComponent<Text>();
    text->fontSize = 20;
    // Two wide characters of 20 and two narrow ones of 10. The label has no LayoutElement, so its
    // size comes from the Text itself.
    text->text = "一二ab";  // 60 wide with the headless metrics
    Node* icon = Node::Create("Icon", row);
    icon->AddComponent<Image>();
    auto* element = icon->AddComponent<LayoutElement>();
    element->preferredWidth = 30;
    element->preferredHeight = 10;

    LayoutPass::Run(scene.world);
    ExpectBounds(label, {100, 150 - 23, 60, 23});  // one line: 23 high, top-left
    // Both children hang from the row's top edge at 150, so the lower icon has its bottom at 140,
    // not at the label's 127.
    ExpectBounds(icon, {100 + 60 + 5, 150 - 10, 30, 10});
}

TEST(LayoutPassTest, NestedGroupsMeasureInsideOut) {
    UiTestScene scene;
    Node* column = UiTestScene::Box("Column", scene.canvas, {0, 0, 300, 500});
    auto* outer = column->AddComponent<VerticalLayoutGroup>();
    // Only the height expansion is turned off: the spare height stays below the footer, while
    // children are still widened to the column's inner width.
    outer->childForceExpandHeight = false;
    // Left, right, top, bottom: 300 - 10 - 10 leaves 280 across, and the first child starts 20
    // below the top.
    outer->padding = {10, 10, 20, 0};
    Node* row = Node::Create("Row", column);
    auto* inner = row->AddComponent<HorizontalLayoutGroup>();
    inner->childForceExpandHeight = false;
    // Keeps the cells at 40 although the row itself becomes 280 wide.
    inner->childForceExpandWidth = false;
    std::vector<Node*> cells;
    for (float height : {30.0f, 50.0f}) {
        Node* cell = Node::Create("Cell", row);
        auto* element = cell->AddComponent<LayoutElement>();
        element->preferredWidth = 40;
        element->preferredHeight = height;
        cells.push_back(cell);
    }
    Node* footer = Node::Create("Footer", column);
    footer->AddComponent<LayoutElement>()->preferredHeight = 15;

    // The row's height must be known from its cells before the column can place the footer under
    // it, and the cells can be placed only once the row has its position.
    LayoutPass::Run(scene.world);
    // The row asks for its tallest cell (50); the column expands the row's width to 280.
    ExpectBounds(row, {10, 500 - 20 - 50, 280, 50});
    ExpectBounds(footer, {10, 500 - 20 - 50 - 15, 280, 15});
    // The cells share the row's top at 480, so the 30-high one starts at 450 and the 50-high one
    // at 430.
    ExpectBounds(cells[0], {10, 500 - 20 - 30, 40, 30});
    ExpectBounds(cells[1], {50, 500 - 20 - 50, 40, 50});
}

TEST(LayoutPassTest, ReverseArrangementStartsFromTheLastChild) {
    UiTestScene scene;
    Node* row = UiTestScene::Box("Row", scene.canvas, {0, 0, 300, 20});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    // Changes where the children are placed, not their order in the tree: the second child now
    // gets the left half. Neither has a size of its own, so expansion gives each 300 / 2 = 150.
    group->reverseArrangement = true;
    Node* first = Node::Create("First", row);
    Node* second = Node::Create("Second", row);
    LayoutPass::Run(scene.world);
    ExpectBounds(second, {0, 0, 150, 20});
    ExpectBounds(first, {150, 0, 150, 20});
}
