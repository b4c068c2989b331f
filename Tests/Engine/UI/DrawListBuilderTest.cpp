/*
 * Builds small UI scenes and checks the draw list made from them: the order of its items, their
 * corners, colours, clips and glyph runs. A test places nodes under the scene's canvas, calls
 * Build and reads the items by index, lowest drawn first, which is why the item count is asserted
 * before an item is read. A list is a snapshot, so it is built again after the scene changes.
 * Positions are in canvas space with y pointing up; corner 0 of an unturned quad is its
 * bottom-left and corner 2 its top-right.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/DrawListBuilder.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RectMask.h"
#include "Engine/UI/Shadow.h"
#include "Engine/UI/Text.h"
#include "Support/UiTestScene.h"

using namespace Engine;
using TestSupport::UiTestScene;

namespace {

// Starts from an empty list on each call, so the items of an earlier build cannot mix with the new
// ones.
DrawList Build(UiTestScene& scene) {
    DrawList list;
    DrawListBuilder::Build(scene.world, list);
    return list;
}

void ExpectPoint(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01);
    EXPECT_NEAR(actual.y, expected.y, 0.01);
}

// Compares with a tolerance because colours are products of floats: 0.8 × 0.5 × 0.5 need not come
// out as exactly 0.2.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5);
    EXPECT_NEAR(actual.g, expected.g, 1e-5);
    EXPECT_NEAR(actual.b, expected.b, 1e-5);
    EXPECT_NEAR(actual.a, expected.a, 1e-5);
}

// The texture has a size but no pixels; the size is enough to give the sprite its aspect ratio.
SpritePtr MakeSprite(int width, int height) {
    auto texture = std::make_shared<Texture>();
    texture->width = width;
    texture->height = height;
    return Sprite::FromTexture(texture);
}

// A 400 × 60 input field at (100, 100) whose text, size 20, covers it.
InputField* MakeField(UiTestScene& scene) {
    Node* fieldNode = UiTestScene::Box("Field", scene.canvas, {100, 100, 400, 60});
    auto* field = fieldNode->AddComponent<InputField>();
    Text* text = UiTestScene::Box("Text", fieldNode, {0, 0, 400, 60})->AddComponent<Text>();
    text->fontSize = 20;
    field->textComponent = text;
    return field;
}

}  // namespace

TEST(DrawListBuilderTest, QuadsFollowSiblingOrderAndTheFullTransform) {
    UiTestScene scene;
    Image* back = UiTestScene::ImageBox("Back", scene.canvas, {0, 0, 1920, 1080});
    back->color = Color(0, 0, 0, 1);
    // A 200 × 100 panel centred on the canvas, turned 90° with a child in its top-right corner.
    Node* panel = Node::Create("Panel", scene.canvas);
    panel->Transform().SetSizeDelta({200, 100});
    panel->Transform().SetRotation(90);
    panel->AddComponent<Image>();
    // Box rectangles count from the parent's bottom-left corner: 180 + 20 and 80 + 20 reach the
    // top-right of the 200 × 100 panel.
    UiTestScene::ImageBox("Corner", panel, {180, 80, 20, 20});
    // An inactive node and a disabled component both draw nothing, so five images give three
    // items.
    UiTestScene::ImageBox("Hidden", panel, {0, 0, 10, 10})->GetNode().SetActive(false);
    UiTestScene::ImageBox("Disabled", panel, {0, 0, 10, 10})->SetEnabled(false);

    DrawList list = Build(scene);
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.items[0].quad.color, Color(0, 0, 0, 1));
    // The panel's corners, bottom-left first, after a quarter turn about the canvas centre.
    const auto& panelCorners = list.items[1].quad.corners;
    // A turn of 90° counter-clockwise takes (x, y) to (-y, x) about the centre: the bottom-left
    // (-100, -50) lands at (50, -100).
    ExpectPoint(panelCorners[0], {960 + 50, 540 - 100});
    ExpectPoint(panelCorners[2], {960 - 50, 540 + 100});
    // The child's top-right corner (local (100, 50) from the panel's centre) turns with the panel.
    const auto& cornerCorners = list.items[2].quad.corners;
    ExpectPoint(cornerCorners[2], {960 - 50, 540 + 100});
    // The child's bottom-left is (80, 30) from the panel's centre, which turns into (-30, 80).
    ExpectPoint(cornerCorners[0], {960 - 30, 540 + 80});
    // An image without a sprite is still drawn, as a plain coloured quad with no texture.
    EXPECT_EQ(list.items[2].quad.texture, nullptr);
}

TEST(DrawListBuilderTest, KeptAspectShrinksThePictureTowardsThePivot) {
    UiTestScene scene;
    struct Case {
        Vector2 pivot;
        Rect expected;  // canvas space; the box's rectangle is 200 × 100 at (100, 100)
    };
    // A square picture in a 200 × 100 box shrinks to 100 × 100, leaving 100 of width to share out
    // by the pivot: x = 100 + 100 × pivot.x, so 150, 100 and 200. The height is filled, so y stays
    // at 100.
    const Case cases[] = {
        {{0.5f, 0}, {150, 100, 100, 100}},
        {{0, 0}, {100, 100, 100, 100}},
        {{1, 1}, {200, 100, 100, 100}},
    };
    for (const Case& c : cases) {
        Node* node = Node::Create("Picture", scene.canvas);
        node->Transform().SetAnchors({0, 0}, {0, 0});
        node->Transform().SetPivot(c.pivot);
        node->Transform().SetSizeDelta({200, 100});
        // With both anchors at the canvas's bottom-left, this is where the pivot lies. Adding size
        // × pivot keeps the box itself at (100, 100) in each case; pivot (1, 1), for example, lies
        // at (300, 200).
        node->Transform().SetAnchoredPosition({100 + 200 * c.pivot.x, 100 + 100 * c.pivot.y});
        Image* image = node->AddComponent<Image>();
        image->sprite = MakeSprite(64, 64);
        image->preserveAspect = true;
        DrawList list = Build(scene);
        ASSERT_EQ(list.items.size(), 1u);
        ExpectPoint(list.items[0].quad.corners[0], {c.expected.x, c.expected.y});
        ExpectPoint(list.items[0].quad.corners[2], {c.expected.XMax(), c.expected.YMax()});
        EXPECT_EQ(list.items[0].quad.texture, image->sprite->texture);
        // Hides this case's picture so that the next build again holds exactly one item.
        node->SetActive(false);
    }
}

TEST(DrawListBuilderTest, CanvasGroupsMultiplyAlphaAndMasksClip) {
    UiTestScene scene;
    Node* outer = UiTestScene::Box("Outer", scene.canvas, {0, 0, 1000, 1000});
    outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
    outer->AddComponent<RectMask>();
    Node* inner = UiTestScene::Box("Inner", outer, {100, 100, 500, 500});
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    inner->AddComponent<RectMask>();
    // Reaches beyond both masks on each side, so the clip checked below comes from the masks and
    // not from the image's own rectangle.
    Image* image = UiTestScene::ImageBox("Image", inner, {-200, -200, 2000, 2000});
    image->color = Color(1, 0, 0, 0.8f);
    Image* invisible = UiTestScene::ImageBox("Invisible", inner, {0, 0, 10, 10});
    invisible->color = Color(1, 1, 1, 0);

    DrawList list = Build(scene);
    ASSERT_EQ(list.items.size(), 1u);  // nothing is drawn for what ends fully transparent
    // The image's alpha times that of both groups: 0.8 × 0.5 × 0.5 = 0.2. The groups leave red,
    // green and blue alone.
    ExpectColor(list.items[0].quad.color, {1, 0, 0, 0.2f});
    ASSERT_TRUE(list.items[0].quad.clip.has_value());
    // The inner mask lies wholly inside the outer one, so the overlap of the two is the inner
    // rectangle.
    EXPECT_EQ(*list.items[0].quad.clip, (Rect{100, 100, 500, 500}));

    // A button's pressed tint multiplies in as well.
    auto* button = image->GetNode().AddComponent<Button>();
    // Not interactable, so the disabled tint applies: red 1 × 0.78, alpha 0.2 × 0.5 = 0.1. No
    // layout pass is run by hand here; building the list is enough to pick up the change.
    button->interactable = false;
    list = Build(scene);
    ExpectColor(list.items[0].quad.color, {0.78f, 0, 0, 0.2f * 0.5f});
}

TEST(DrawListBuilderTest, TextRunsCarryEffectsFirstAndSplitByStyle) {
    UiTestScene scene;
    Node* node = UiTestScene::Box("Label", scene.canvas, {100, 200, 400, 100});
    Text* text = node->AddComponent<Text>();
    text->fontSize = 20;
    text->color = Color(1, 1, 1, 0.5f);
    text->text = "一 <b>二</b>";
    // Each effect copies the original text, not the copies made by the other effect. One shadow,
    // four outlines and the text make six layers; a shadow that also copied the outline would make
    // ten.
    auto* outline = node->AddComponent<Outline>();
    outline->effectColor = Color(0, 0, 0, 0.75f);
    outline->effectDistance = {2, -2};
    auto* shadow = node->AddComponent<Shadow>();
    shadow->effectColor = Color(0.7f, 0.7f, 0.7f, 0.18f);
    shadow->effectDistance = {-1.5f, 1.5f};

    DrawList list = Build(scene);
    // Per layer two runs (normal "一" and bold "二"; the space is not drawn): shadow, outline × 4, text.
    ASSERT_EQ(list.items.size(), 12u);
    for (const DrawItem& item : list.items) EXPECT_EQ(item.kind, DrawItem::Kind::Text);
    // The last layer, items 10 and 11, is the text itself, drawn over its effects.
    const DrawText& original = list.items[10].text;
    EXPECT_EQ(original.glyphs.size(), 1u);
    EXPECT_EQ(original.glyphs[0].codePoint, U'一');
    EXPECT_EQ(list.items[11].text.style, FontStyle::Bold);
    EXPECT_EQ(list.items[11].text.glyphs[0].codePoint, U'二');
    EXPECT_FLOAT_EQ(original.size, 20);
    // Glyph origins are in the rectangle's space; the transform takes them to the canvas.
    const Vector2 onCanvas = original.transform.Apply(original.glyphs[0].origin);
    // The label's top edge is at 200 + 100 = 300, and the first baseline lies 19.1 below it at
    // size 20.
    ExpectPoint(onCanvas, {100, 300 - 19.1f});
    // The shadow lies lowest (the last effect), then the outline's four copies.
    ExpectColor(list.items[0].text.color, {0.7f, 0.7f, 0.7f, 0.18f * 0.5f});
    // An effect's offset sits in the run's transform while its glyph origins stay those of the
    // original, so the original's origin can be used to compare them.
    ExpectPoint(list.items[0].text.transform.Apply(original.glyphs[0].origin),
                {100 - 1.5f, 300 - 19.1f + 1.5f});
    // An effect's alpha is multiplied by the text's own: 0.75 × 0.5 = 0.375.
    ExpectColor(list.items[2].text.color, {0, 0, 0, 0.75f * 0.5f});
    std::vector<Vector2> outlineOffsets;
    // Steps by two because each outline copy is a normal run followed by a bold one; items 2, 4, 6
    // and 8 are the normal ones.
    for (int i = 2; i < 10; i += 2) {
        outlineOffsets.push_back(list.items[i].text.transform.Apply(original.glyphs[0].origin) - onCanvas);
    }
    // The distance is used with both signs on both axes. The copies may come in any order, so each
    // offset is searched for among them.
    for (Vector2 offset : {Vector2{2, -2}, Vector2{2, 2}, Vector2{-2, -2}, Vector2{-2, 2}}) {
        bool found = false;
        for (Vector2 actual : outlineOffsets)
            found |= std::abs(actual.x - offset.x) < 1e-3 && std::abs(actual.y - offset.y) < 1e-3;
        EXPECT_TRUE(found) << offset.x << "," << offset.y;
    }
}

TEST(DrawListBuilderTest, CanvasesDrawBySortingOrderThenTreeOrder) {
    UiTestScene scene;
    UiTestScene::ImageBox("First", scene.canvas, {0, 0, 10, 10})->color = Color(1, 0, 0, 1);
    Node* overlay = Node::Create("Overlay");
    Canvas* overlayCanvas = overlay->AddComponent<Canvas>();
    UiTestScene::ImageBox("Second", overlay, {0, 0, 10, 10})->color = Color(0, 1, 0, 1);

    DrawList list = Build(scene);
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[1].quad.color, Color(0, 1, 0, 1));
    // Below the order the first canvas was left with, so the overlay is now drawn first and the
    // red image moves to the top.
    overlayCanvas->sortingOrder = -1;
    list = Build(scene);
    EXPECT_EQ(list.items[1].quad.color, Color(1, 0, 0, 1));
}

TEST(DrawListBuilderTest, AFocusedFieldShowsACaretAfterItsText) {
    UiTestScene scene;
    EventSystem events(&scene.world);
    InputField* field = MakeField(scene);
    field->SetText("ab好");

    EXPECT_EQ(Build(scene).items.size(), 1u);  // not focused: the text alone
    field->ActivateInputField();
    DrawList list = Build(scene);
    ASSERT_EQ(list.items.size(), 2u);
    ASSERT_EQ(list.items[1].kind, DrawItem::Kind::Quad);
    // After "ab好" (10 + 10 + 20 wide), from the baseline's descent (2.4) to its ascent (17.6).
    const float baseline = 160 - 19.1f;
    ExpectPoint(list.items[1].quad.corners[0], {100 + 40 - 1, baseline - 2.4f});
    ExpectPoint(list.items[1].quad.corners[2], {100 + 40 + 1, baseline + 17.6f});

    // Left steps over one whole character, however many bytes it takes in UTF-8, so the caret goes
    // back by 20.
    events.KeyDown(Key::Left);  // before "好"
    list = Build(scene);
    ExpectPoint(list.items[1].quad.corners[0], {100 + 20 - 1, baseline - 2.4f});
}

TEST(DrawListBuilderTest, ACompositionIsUnderlinedAndTheCaretFollowsIt) {
    UiTestScene scene;
    EventSystem events(&scene.world);
    InputField* field = MakeField(scene);
    field->SetText("好");
    field->ActivateInputField();
    events.TextComposition("ab");  // after "好" (20 wide): "a" and "b", 10 wide each

    DrawList list = Build(scene);
    ASSERT_EQ(list.items.size(), 3u);  // the text, the underline, the caret
    ASSERT_EQ(list.items[1].kind, DrawItem::Kind::Quad);
    const float baseline = 160 - 19.1f;
    const DrawQuad& underline = list.items[1].quad;
    // Only the composition is underlined, from 120 to 140, not the "好" before it.
    EXPECT_NEAR(underline.corners[0].x, 100 + 20, 0.01);
    EXPECT_NEAR(underline.corners[2].x, 100 + 40, 0.01);
    EXPECT_LT(underline.corners[0].y, baseline);  // below the baseline, above the descent
    EXPECT_GT(underline.corners[0].y, baseline - 2.4f);
    // The caret stands after the composition, at 20 + 10 + 10 = 40 into the field.
    ExpectPoint(list.items[2].quad.corners[0], {100 + 40 - 1, baseline - 2.4f});

    // The committed "中" replaces "ab" and is as wide as both letters together, so the caret stays
    // at 40. With the underline gone, it moves from item 2 to item 1.
    events.TextInput("中");  // committed: no underline any more
    list = Build(scene);
    ASSERT_EQ(list.items.size(), 2u);
    ExpectPoint(list.items[1].quad.corners[0], {100 + 40 - 1, baseline - 2.4f});
}
