#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Scene/Node.h"
#include "Engine/Scene/RectLayout.h"
#include "Engine/Scene/RectTransform.h"
#include "Engine/Scene/World.h"

using namespace Engine;

namespace {

constexpr float Tolerance = 0.05f;

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, Tolerance);
    EXPECT_NEAR(actual.y, expected.y, Tolerance);
    EXPECT_NEAR(actual.width, expected.width, Tolerance);
    EXPECT_NEAR(actual.height, expected.height, Tolerance);
}

void ExpectPoint(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, Tolerance);
    EXPECT_NEAR(actual.y, expected.y, Tolerance);
}

// Values set the way a view sets them: anchors, pivot, then size and position or offsets.
struct PlacementCase {
    const char* name;
    Rect parent;
    Vector2 anchorMin, anchorMax, pivot;
    bool useOffsets;
    Vector2 sizeOrOffsetMin, positionOrOffsetMax;
    Rect expectedInParent;
};

RectValues ValuesOf(const PlacementCase& c) {
    RectValues values;
    values.anchorMin = c.anchorMin;
    values.anchorMax = c.anchorMax;
    values.pivot = c.pivot;
    if (c.useOffsets) {
        ApplyOffsetMin(values, c.sizeOrOffsetMin);
        ApplyOffsetMax(values, c.positionOrOffsetMax);
    } else {
        values.sizeDelta = c.sizeOrOffsetMin;
        values.anchoredPosition = c.positionOrOffsetMax;
    }
    return values;
}

}  // namespace

TEST(RectLayoutTest, PlacesNodesFromTheViewTables) {
    const Rect canvas{0, 0, 1920, 1080};
    const Rect box{0, 0, 1680, 300};  // the dialogue box in its own space, from its bottom-left corner
    const Rect plate{0, 0, 190, 54};
    const PlacementCase cases[] = {
        // Dialogue box: 300 high, 120 in from each side, on the bottom edge.
        {"dialogue box", canvas, {0, 0}, {1, 0}, {0.5f, 0}, false, {-240, 300}, {0, 0}, {120, 0, 1680, 300}},
        // The same box given by offsets.
        {"dialogue box by offsets",
         canvas,
         {0, 0},
         {1, 0},
         {0.5f, 0},
         true,
         {120, 0},
         {-120, 300},
         {120, 0, 1680, 300}},
        // Portrait window: 330 x 300 at (60, 6) from the box's bottom-left corner.
        {"portrait window", box, {0, 0}, {0, 0}, {0, 0}, false, {330, 300}, {60, 6}, {60, 6, 330, 300}},
        // Name plate: bottom-left 340 right of the box's left edge and 32 below its top edge.
        {"name plate", box, {0, 1}, {0, 1}, {0, 0}, false, {190, 54}, {340, -32}, {340, 268, 190, 54}},
        // Speaker text inside the plate, 16 / 4 in from its sides.
        {"speaker text", plate, {0, 0}, {1, 1}, {0.5f, 0.5f}, true, {16, 4}, {-16, -4}, {16, 4, 158, 46}},
        // Body text with a portrait: 430 from the left, 120 short of the right, 88 up, 112 down from the top.
        {"body text", box, {0, 0}, {1, 1}, {0.5f, 0.5f}, true, {430, 88}, {-120, -112}, {430, 88, 1130, 100}},
        // Action row: 46 high, 20 above the bottom edge, full width.
        {"action row", box, {0, 0}, {1, 0}, {0.5f, 0}, false, {0, 46}, {0, 20}, {0, 20, 1680, 46}},
        // A save slot card centred with an offset, on a stretched panel.
        {"save slot",
         canvas,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         false,
         {300, 150},
         {-425, 185},
         {960 - 425 - 150, 540 + 185 - 75, 300, 150}},
        // A title hung from the top centre.
        {"title",
         canvas,
         {0.5f, 1},
         {0.5f, 1},
         {0.5f, 1},
         false,
         {520, 72},
         {0, -66},
         {700, 1080 - 66 - 72, 520, 72}},
        // An inline answer digit placed from the bottom-left corner of a full-screen view.
        {"inline digit",
         {-960, -540, 1920, 1080},
         {0, 0},
         {0, 0},
         {0, 0},
         false,
         {147.1f, 183.6f},
         {431.4f, 756},
         {-960 + 431.4f, -540 + 756, 147.1f, 183.6f}},
        // A character box hung from the bottom centre of its layer.
        {"character",
         canvas,
         {0.5f, 0},
         {0.5f, 0},
         {0.5f, 0},
         false,
         {728, 1260},
         {0, -260},
         {596, -260, 728, 1260}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RectPlacement placement = ResolveRect(ValuesOf(c), c.parent);
        ExpectRect(placement.RectInParent(), c.expectedInParent);
    }
}

TEST(RectLayoutTest, OffsetsReadBackAndKeepTheOtherCorner) {
    RectValues values;
    values.anchorMin = {0, 0};
    values.anchorMax = {1, 0};
    values.pivot = {0.5f, 0};
    values.sizeDelta = {-240, 300};
    ExpectPoint(OffsetMinOf(values), {120, 0});
    ExpectPoint(OffsetMaxOf(values), {-120, 300});

    // Moving the lower-left corner leaves the upper-right corner where it was.
    ApplyOffsetMin(values, {200, 10});
    ExpectPoint(OffsetMinOf(values), {200, 10});
    ExpectPoint(OffsetMaxOf(values), {-120, 300});
    ExpectRect(ResolveRect(values, {0, 0, 1920, 1080}).RectInParent(), {200, 10, 1600, 290});
}

TEST(RectLayoutTest, RotationTurnsCounterClockwiseAboutThePivot) {
    RectValues values;
    values.sizeDelta = {100, 50};
    values.pivot = {0, 0};
    values.rotation = 90;
    const RectPlacement placement = ResolveRect(values, {0, 0, 200, 200});
    // The pivot sits at the parent's centre; the far end of the bottom edge turns to point straight up.
    ExpectPoint(placement.localToParent.Apply({0, 0}), {100, 100});
    ExpectPoint(placement.localToParent.Apply({100, 0}), {100, 200});
    ExpectPoint(placement.localToParent.Apply({0, 50}), {50, 100});
}

TEST(RectTransformTest, WorldTransformChainsThroughParentsAndFollowsChanges) {
    World world;
    Node* panel = Node::Create("Panel");
    panel->Transform().Stretch();
    Node* card = Node::Create("Card", panel);
    card->Transform().SetSizeDelta({300, 150});
    card->Transform().SetAnchoredPosition({-425, 185});
    card->Transform().SetRotation(5);
    Node* label = Node::Create("Label", card);
    label->Transform().SetAnchors({0, 0}, {1, 0.34f});
    label->Transform().SetOffsets({8, 2}, {-8, -2});

    ExpectPoint(card->Transform().WorldCenter(), {535, 725});
    // The label lies in the bottom third of the card, turned with it.
    const Vector2 labelCenter = label->Transform().WorldCenter();
    const Vector2 expectedLocal{0, -75 + 0.17f * 150};
    const Affine2D turn = Affine2D::Rotation(5);
    ExpectPoint(labelCenter, Vector2{535, 725} + turn.ApplyVector(expectedLocal));
    EXPECT_TRUE(label->Transform().ContainsWorldPoint(labelCenter));
    EXPECT_FALSE(label->Transform().ContainsWorldPoint(card->Transform().WorldCenter() + Vector2{0, 40}));

    // Changing the root rectangle moves everything that hangs from it.
    world.SetRootRect({0, 0, 1000, 1000});
    ExpectPoint(card->Transform().WorldCenter(), {500 - 425, 500 + 185});
    ExpectPoint(label->Transform().WorldCenter(), Vector2{75, 685} + turn.ApplyVector(expectedLocal));

    // Changing a parent's size re-resolves the stretched child.
    card->Transform().SetRotation(0);
    card->Transform().SetSizeDelta({400, 300});
    ExpectRect(label->Transform().WorldBounds(), {75 - 200 + 8, 685 - 150 + 2, 384, 0.34f * 300 - 4});
}

TEST(RectTransformTest, KeepingWorldPlacementOnReparentLeavesTheNodeWhereItIs) {
    World world;
    Node* left = Node::Create("Left");
    left->Transform().SetAnchoredPosition({-300, 0});
    left->Transform().SetRotation(30);
    left->Transform().SetScale({2, 2});
    Node* right = Node::Create("Right");
    right->Transform().SetAnchoredPosition({300, 100});
    Node* item = Node::Create("Item", left);
    item->Transform().SetAnchoredPosition({20, 10});
    item->Transform().SetRotation(15);

    const auto before = item->Transform().WorldCorners();
    item->SetParent(right, true);
    const auto after = item->Transform().WorldCorners();
    for (int i = 0; i < 4; ++i) ExpectPoint(after[i], before[i]);
    EXPECT_NEAR(item->Transform().Rotation(), 45, 1e-3);

    // Without keeping, the local values stay and the node moves with its new parent.
    const RectValues kept = item->Transform().Values();
    item->SetParent(left);
    EXPECT_EQ(item->Transform().Values(), kept);
    const Affine2D expected = left->Transform().LocalToWorld() * item->Transform().LocalToParent();
    ExpectPoint(item->Transform().WorldCenter(), expected.Apply({0, 0}));
    EXPECT_GT(std::fabs(item->Transform().WorldCenter().x - before[0].x), 10);
}

TEST(RectTransformTest, EdgeInsetsAndSizesAlongAxes) {
    World world;
    Node* row = Node::Create("Row");
    row->Transform().SetSizeDelta({600, 100});
    Node* cell = Node::Create("Cell", row);
    cell->Transform().SetInsetAndSizeFromParentEdge(RectEdge::Left, 20, 150);
    cell->Transform().SetInsetAndSizeFromParentEdge(RectEdge::Top, 10, 80);
    ExpectRect(cell->Transform().RectInParent(), {-300 + 20, 50 - 10 - 80, 150, 80});

    Node* bar = Node::Create("Bar", row);
    bar->Transform().SetAnchors({0, 0}, {1, 1});
    bar->Transform().SetSizeWithCurrentAnchors(RectAxis::Horizontal, 500);
    EXPECT_NEAR(bar->Transform().Size().x, 500, Tolerance);
    EXPECT_NEAR(bar->Transform().SizeDelta().x, -100, Tolerance);
}
