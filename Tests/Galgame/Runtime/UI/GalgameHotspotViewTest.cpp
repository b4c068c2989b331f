/*
 * Shows lists of hotspots in a view and checks the clickable areas made from them. ShowHotspots
 * drops hotspots whose condition fails and gives each remaining one a child node named "Hotspot_"
 * plus its text, with an image and a button. Pointer events go through the scene's event system,
 * and the handler passed to ShowHotspots receives the clicked hotspot, whose target label
 * HotspotScene records. Positions and sizes are fractions of the parent measured from its
 * bottom-left corner, here a canvas of 1920 by 1080.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutPass.h"
#include "Galgame/Runtime/Core/GalgameRuntimeState.h"
#include "Galgame/Runtime/Data/GalgameConfig.h"
#include "Galgame/Runtime/UI/GalgameHotspotView.h"
#include "Galgame/Runtime/UI/GalgamePlainButtonTint.h"
#include "Galgame/Runtime/UI/ViewTestScene.h"
#include "Support/UiTestScene.h"

using namespace GalgameFramework;
using Engine::Node;
using Engine::Vector2;

namespace {

// Position and size are fractions, with x and y the bottom-left corner. Picture, opacity,
// condition and rotation keep their defaults, so a test sets them itself where it needs them.
NovelHotspot Spot(std::string text, std::string target, float x, float y, float width, float height) {
    NovelHotspot hotspot;
    hotspot.text = std::move(text);
    hotspot.targetLabel = std::move(target);
    hotspot.x = x;
    hotspot.y = y;
    hotspot.width = width;
    hotspot.height = height;
    return hotspot;
}

// A story screen with a hotspot view built the way the factory builds it: an inactive "Hotspots" node on the
// canvas that is its own hotspot area.
struct HotspotScene {
    // Must be declared before viewNode, whose initialiser already uses the canvas.
    TestSupport::ViewTestScene scene;
    Node* viewNode = Node::Create("Hotspots", scene.Canvas());
    GalgameHotspotView* view = nullptr;
    std::vector<std::string> chosen;

    // The node is switched off before the component is added, so hotspotRoot is set by the time
    // ShowHotspots turns the node on.
    HotspotScene() {
        viewNode->SetActive(false);
        view = viewNode->AddComponent<GalgameHotspotView>();
        view->hotspotRoot = viewNode;
    }

    // The handler keeps a pointer to this object, so it must stay at its address while the view
    // can still call it.
    void Show(const std::vector<NovelHotspot>& hotspots, const GalgameRuntimeState* state = nullptr,
              float alpha = GalgameHotspotView::DefaultButtonAlpha) {
        view->ShowHotspots(
            hotspots, state, [this](const NovelHotspot& h) { chosen.push_back(h.targetLabel); }, alpha);
    }

    // The live hotspot nodes, in order (areas being destroyed are left out).
    std::vector<Node*> Areas() const {
        std::vector<Node*> areas;
        for (Node* child : viewNode->Children()) {
            // Destroying is deferred to a later step, so right after a second Show the replaced
            // nodes are still among the children.
            if (!child->IsDestroyPending()) areas.push_back(child);
        }
        return areas;
    }

    // Returns the first match, or null. With repeated names the later ones cannot be reached this
    // way.
    Node* Area(const std::string& name) const {
        for (Node* area : Areas()) {
            if (area->Name() == name) return area;
        }
        return nullptr;
    }

    // Sends a press and release at a screen point, not at a node, so it goes to whatever is there
    // or to nothing. That lets the tests check misses as well as hits.
    void Tap(Vector2 at) {
        scene.Events().PointerDown(at);
        scene.Events().PointerUp(at);
    }
};

// The tolerance allows for rounding in sums such as 0.1f + 0.3f.
void ExpectVector(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST(GalgameHotspotViewTest, AreasArePlacedInFractionsOfTheWholeScreenAndClampedIntoIt) {
    HotspotScene s;
    // On the canvas this is a bar 960 wide and 21.6 high, centred at (960, 540), thin enough for a
    // small turn to move its ends clear of the original place.
    NovelHotspot turned = Spot("Turned", "t", 0.25f, 0.49f, 0.5f, 0.02f);
    turned.rotationZ = 15;
    s.Show({Spot("Door", "door", 0.1f, 0.2f, 0.3f, 0.4f), Spot("Edge", "edge", 0.8f, -0.5f, 0.5f, 0.7f),
            Spot("Outside", "out", 1.5f, 2, 0.3f, 0.3f), turned});

    EXPECT_TRUE(s.viewNode->ActiveSelf());
    ExpectVector(s.viewNode->Transform().AnchorMin(), {0, 0}, "area stretched");
    ExpectVector(s.viewNode->Transform().AnchorMax(), {1, 1}, "area stretched");
    // The corner is clamped first and the size added afterwards. For Edge, y goes from -0.5 to 0
    // and the top is 0 + 0.7 = 0.7, not -0.5 + 0.7 = 0.2; x + width is 1.3 and is cut to 1.
    const struct {
        const char* name;
        Vector2 anchorMin, anchorMax;
    } cases[] = {
        {"Hotspot_Door", {0.1f, 0.2f}, {0.4f, 0.6f}},
        {"Hotspot_Edge", {0.8f, 0}, {1, 0.7f}},  // x + width past the right edge; negative y at the bottom
        {"Hotspot_Outside", {1, 1}, {1, 1}},     // wholly outside: an empty rectangle at the corner
        {"Hotspot_Turned", {0.25f, 0.49f}, {0.75f, 0.51f}},
    };
    ASSERT_EQ(s.Areas().size(), std::size(cases));
    for (const auto& c : cases) {
        Node* area = s.Area(c.name);
        ASSERT_NE(area, nullptr) << c.name;
        ExpectVector(area->Transform().AnchorMin(), c.anchorMin, c.name);
        ExpectVector(area->Transform().AnchorMax(), c.anchorMax, c.name);
        // With offsets of zero the anchors alone define the rectangle, so it scales with its
        // parent.
        ExpectVector(area->Transform().OffsetMin(), {0, 0}, c.name);
        ExpectVector(area->Transform().OffsetMax(), {0, 0}, c.name);
    }
    // The same area in canvas units: 0.1 * 1920 = 192, 0.2 * 1080 = 216, 0.3 * 1920 = 576 and 0.4
    // * 1080 = 432.
    const Engine::Rect door = TestSupport::ViewTestScene::WorldRect(*s.Area("Hotspot_Door"));
    EXPECT_NEAR(door.x, 192, 1e-3);
    EXPECT_NEAR(door.y, 216, 1e-3);
    EXPECT_NEAR(door.width, 576, 1e-3);
    EXPECT_NEAR(door.height, 432, 1e-3);

    // The thin bar through the middle of the screen turns 15 degrees counter-clockwise about its centre:
    // a point 400 units along the turned bar is hit, the same distance along the unturned one is not.
    EXPECT_FLOAT_EQ(s.Area("Hotspot_Turned")->Transform().Rotation(), 15);
    const float radians = 15 * 3.14159265f / 180;
    // This is about (1346, 644), some 104 above the middle of the screen, while the unturned bar
    // reaches only 10.8 above it.
    s.Tap({960 + 400 * std::cos(radians), 540 + 400 * std::sin(radians)});
    EXPECT_EQ(s.chosen, std::vector<std::string>{"t"});
    // A miss leaves the list as it was, so it still holds the single entry from the tap before.
    s.Tap({1360, 540});
    EXPECT_EQ(s.chosen, std::vector<std::string>{"t"});
    s.Tap({1900, 1070});  // the empty corner rectangle cannot be hit
    EXPECT_EQ(s.chosen, std::vector<std::string>{"t"});
}

TEST(GalgameHotspotViewTest, OpacityFollowsThePictureAndTheHotspotsOwnAlpha) {
    HotspotScene s;
    s.scene.WritePicture("Galgame/UI/door", 200, 100);
    // A negative buttonAlpha means the hotspot sets none: a picture is then fully opaque and a
    // plain area gets the view's 0.001. Other values are used as given, up to 1, so 3 becomes 1. A
    // blank path counts as no picture, and an extension such as .png is ignored.
    const struct {
        const char* name;
        const char* sprite;
        float buttonAlpha;
        float expectedAlpha;
        bool expectSprite;
    } cases[] = {
        {"PictureDefault", "Galgame/UI/door", -1, 1, true},
        {"PictureSome", "Galgame/UI/door", 0.4f, 0.4f, true},
        {"PictureTooMuch", "Galgame/UI/door.png", 3, 1, true},
        {"Plain", "", -1, 0.001f, false},
        {"PlainOwnAlpha", "  ", 0.25f, 0.25f, false},
    };
    std::vector<NovelHotspot> hotspots;
    for (const auto& c : cases) {
        // Steps of 0.15 with a width of 0.1 keep the areas apart, so the click on Plain further
        // down cannot land on a neighbour.
        NovelHotspot hotspot =
            Spot(c.name, c.name, 0.15f * static_cast<float>(hotspots.size()), 0, 0.1f, 0.1f);
        hotspot.spriteResourcePath = c.sprite;
        hotspot.buttonAlpha = c.buttonAlpha;
        hotspots.push_back(hotspot);
    }
    // Index 1 is PictureSome, the one whose aspect is expected to be off below.
    hotspots[1].preserveSpriteAspect = false;
    s.Show(hotspots);

    for (const auto& c : cases) {
        Node* area = s.Area(std::string("Hotspot_") + c.name);
        ASSERT_NE(area, nullptr) << c.name;
        auto* image = area->GetComponent<Engine::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->color, Engine::Color(1, 1, 1, c.expectedAlpha)) << c.name;
        EXPECT_EQ(image->sprite != nullptr, c.expectSprite) << c.name;
        EXPECT_TRUE(image->raycastTarget) << c.name;
        // Without a hover light or a button tint the button leaves its image alone, so the opacity
        // checked above is what is shown.
        EXPECT_EQ(area->GetComponent<Engine::Button>()->transition, Engine::SelectableTransition::None);
        // An ordinary picture is drawn by the area's own image. Only arrows get a child node.
        EXPECT_EQ(area->ChildCount(), 0u) << c.name;
    }
    // The picture keeps its aspect only where the hotspot asks for it; a plain area never does.
    EXPECT_TRUE(s.Area("Hotspot_PictureDefault")->GetComponent<Engine::Image>()->preserveAspect);
    EXPECT_FALSE(s.Area("Hotspot_PictureSome")->GetComponent<Engine::Image>()->preserveAspect);
    EXPECT_FALSE(s.Area("Hotspot_Plain")->GetComponent<Engine::Image>()->preserveAspect);

    // The all but invisible plain area still takes the tap.
    s.scene.Click(*s.Area("Hotspot_Plain"));
    EXPECT_EQ(s.chosen, std::vector<std::string>{"Plain"});
    EXPECT_TRUE(s.scene.Warnings().empty());
}

TEST(GalgameHotspotViewTest, AnArrowIsDrawnSmallerInsideAnInvisibleClickArea) {
    HotspotScene s;
    s.scene.WritePicture("Galgame/UI/ARROW_Left", 64, 32);
    NovelHotspot arrow = Spot("Back", "back", 0.1f, 0.1f, 0.2f, 0.2f);
    // Spaces around the path, the extension and the capitals in ARROW must not prevent the picture
    // from being found or recognised as an arrow.
    arrow.spriteResourcePath = " Galgame/UI/ARROW_Left.png ";
    NovelHotspot faint = Spot("Faint", "faint", 0.5f, 0.5f, 0.2f, 0.2f);
    faint.spriteResourcePath = "Galgame/UI/ARROW_Left";
    faint.buttonAlpha = 0.3f;
    faint.preserveSpriteAspect = false;
    // The default opacity of 0.5 is passed so that its use on either arrow would be noticed.
    s.Show({arrow, faint}, nullptr, 0.5f);

    Node* back = s.Area("Hotspot_Back");
    ASSERT_NE(back, nullptr);
    auto* area = back->GetComponent<Engine::Image>();
    EXPECT_EQ(area->sprite, nullptr);
    // The area's own image is fully transparent and has no sprite, yet it stays the raycast
    // target, so the whole rectangle can be clicked.
    EXPECT_EQ(area->color, Engine::Color(1, 1, 1, 0));
    EXPECT_TRUE(area->raycastTarget);
    Node* visual = back->Find("HotspotVisual");
    ASSERT_NE(visual, nullptr);
    auto* picture = visual->GetComponent<Engine::Image>();
    ASSERT_NE(picture->sprite, nullptr);
    EXPECT_EQ(picture->sprite, Engine::ResourceStore::Current().LoadSprite("Galgame/UI/ARROW_Left"));
    EXPECT_EQ(picture->color, Engine::Color(1, 1, 1, 1));
    EXPECT_TRUE(picture->preserveAspect);
    // The drawn arrow takes no taps itself; they go to the area behind it, which holds the button.
    EXPECT_FALSE(picture->raycastTarget);
    // The arrow is drawn at 0.7 of the area and centred, which leaves (1 - 0.7) / 2 = 0.15 on each
    // side.
    ExpectVector(visual->Transform().AnchorMin(), {0.15f, 0.15f}, "arrow");
    ExpectVector(visual->Transform().AnchorMax(), {0.85f, 0.85f}, "arrow");

    // The arrow takes the hotspot's own opacity when it has one; the default opacity never applies to it.
    auto* faintPicture = s.Area("Hotspot_Faint")->Find("HotspotVisual")->GetComponent<Engine::Image>();
    EXPECT_FLOAT_EQ(faintPicture->color.a, 0.3f);
    EXPECT_FALSE(faintPicture->preserveAspect);

    // A tap on the edge of the click area, outside the drawn arrow, still counts.
    const Engine::Rect rect = TestSupport::ViewTestScene::WorldRect(*back);
    // The area is 384 by 216, so the arrow starts 57.6 in and 32.4 up. A point 5 in from the
    // corner is therefore outside it.
    s.Tap({rect.x + 5, rect.y + 5});
    EXPECT_EQ(s.chosen, std::vector<std::string>{"back"});
}

TEST(GalgameHotspotViewTest, MissingPictureWarnsWithTheCleanedPathAndLeavesAFaintArea) {
    HotspotScene s;
    NovelHotspot hotspot = Spot("Key", "key", 0.3f, 0.3f, 0.1f, 0.1f);
    // Both extensions are removed, one after the other, and so are the spaces. The name contains
    // "arrow", so without the picture check it would also get a child for the arrow.
    hotspot.spriteResourcePath = "  Galgame/UI/key_arrow.jpeg.png ";
    s.Show({hotspot});

    EXPECT_EQ(s.scene.Warnings(),
              std::vector<std::string>{"Missing hotspot sprite Resources/Galgame/UI/key_arrow."});
    Node* area = s.Area("Hotspot_Key");
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->ChildCount(), 0u);  // no arrow without a picture
    // After a failed load the hotspot is treated like one that never named a picture, so it can
    // still be clicked and the story does not get stuck.
    EXPECT_EQ(area->GetComponent<Engine::Image>()->color, Engine::Color(1, 1, 1, 0.001f));
    s.scene.Click(*area);
    EXPECT_EQ(s.chosen, std::vector<std::string>{"key"});
}

TEST(GalgameHotspotViewTest, OnlyAvailableHotspotsGetAreasAndNamesMayRepeat) {
    HotspotScene s;
    GalgameRuntimeState state;
    // With clue at 2, the condition >= 3 fails and >= 2 holds, so of these two only Drawer gets an
    // area.
    state.SetVariable("clue", "2");
    NovelHotspot locked = Spot("Safe", "safe", 0, 0, 0.1f, 0.1f);
    locked.conditionVariable = "clue";
    locked.conditionOperator = ">=";
    locked.conditionValue = "3";
    // Copied after the condition is filled in, so it differs from the locked one only in its text
    // and the value it compares with.
    NovelHotspot open = locked;
    open.text = "Drawer";
    open.conditionValue = "2";
    s.Show({locked, open, Spot("Twin", "a", 0.5f, 0, 0.1f, 0.1f), Spot("Twin", "b", 0.7f, 0, 0.1f, 0.1f)},
           &state);

    // Collects the names as a list because a lookup by name would find only the first Twin.
    std::vector<std::string> names;
    for (Node* area : s.Areas()) names.push_back(area->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Hotspot_Drawer", "Hotspot_Twin", "Hotspot_Twin"}));

    // Without a state a hotspot with a condition is not offered; none available leaves the view open and
    // empty.
    s.Show({locked, open}, nullptr);
    EXPECT_TRUE(s.Areas().empty());
    EXPECT_TRUE(s.viewNode->ActiveSelf());
}

TEST(GalgameHotspotViewTest, ClicksReachTheLatestHandlerOnceAndStopAfterHide) {
    HotspotScene s;
    s.Show({Spot("Old", "old", 0, 0, 0.5f, 0.5f)});
    Node* old = s.Area("Hotspot_Old");
    ASSERT_NE(old, nullptr);

    // Showing again replaces the areas and the handler at once, before the old nodes are gone.
    std::vector<NovelHotspot> received;
    GalgameHotspotView* view = s.view;
    // The new area covers exactly the same quarter of the screen as the old one, and no step runs
    // in between, so the tap would find the old button if it still reacted.
    view->ShowHotspots(std::vector<NovelHotspot>{Spot("New", "new", 0, 0, 0.5f, 0.5f)}, nullptr,
                       [&received, view](const NovelHotspot& hotspot) {
                           // The hotspot is copied before Hide clears the areas, so the checks
                           // below do not depend on anything that Hide removes.
                           received.push_back(hotspot);
                           view->Hide();  // what the story does: the clicked area goes away under the click
                       });
    s.Tap({200, 200});
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].targetLabel, "new");
    EXPECT_EQ(received[0].text, "New");
    // The first handler recorded nothing, so it was replaced together with its area.
    EXPECT_TRUE(s.chosen.empty());

    EXPECT_FALSE(s.viewNode->ActiveSelf());
    // Hide only marks the areas for destruction; the nodes themselves go with the next step.
    s.scene.Step();
    EXPECT_EQ(s.viewNode->ChildCount(), 0u);
    s.Tap({200, 200});
    EXPECT_EQ(received.size(), 1u);

    // Without a handler a click does nothing.
    s.view->ShowHotspots(std::vector<NovelHotspot>{Spot("Mute", "mute", 0, 0, 1, 1)}, nullptr, nullptr);
    s.Tap({200, 200});
    EXPECT_EQ(received.size(), 1u);
}

TEST(GalgameHotspotViewTest, WithoutAnAreaTheViewUsesItsOwnNodeStretchedOverItsParent) {
    TestSupport::ViewTestScene scene;
    Node* holder = TestSupport::UiTestScene::Box("Holder", scene.Canvas(), {100, 100, 800, 400});
    Node* viewNode = Node::Create("Hotspots", holder);
    // hotspotRoot is left unset here, so the view has to fall back to its own node.
    auto* view = viewNode->AddComponent<GalgameHotspotView>();
    view->ShowHotspots(std::vector<NovelHotspot>{Spot("Half", "half", 0.5f, 0, 0.5f, 1)}, nullptr, nullptr);

    Node* area = viewNode->Find("Hotspot_Half");
    ASSERT_NE(area, nullptr);
    const Engine::Rect rect = TestSupport::ViewTestScene::WorldRect(*area);
    // The fractions refer to the holder, not the screen: half of 800 past its left edge at 100 is
    // 500, and the area takes the remaining 400 and the full height.
    EXPECT_NEAR(rect.x, 500, 1e-3);
    EXPECT_NEAR(rect.y, 100, 1e-3);
    EXPECT_NEAR(rect.width, 400, 1e-3);
    EXPECT_NEAR(rect.height, 400, 1e-3);
}

TEST(GalgameHotspotViewTest, PictureHelpers) {
    // The word "arrow" may stand anywhere in the path and in either case. A path of spaces only,
    // including the full-width U+3000, is treated as empty.
    const struct {
        const char* path;
        bool arrow;
    } arrows[] = {{"", false},
                  {"\u3000 ", false},
                  {"Galgame/UI/next", false},
                  {"Galgame/UI/ArRoW_up", true},
                  {"  arrow  ", true}};
    for (const auto& c : arrows) EXPECT_EQ(GalgameHotspotView::IsArrowSprite(c.path), c.arrow) << c.path;

    TestSupport::ViewTestScene scene;
    // A blank path means no picture and no message.
    EXPECT_EQ(GalgameHotspotView::LoadHotspotSprite(" \t"), nullptr);
    EXPECT_TRUE(scene.Log().Entries().empty());

    Node* parent = Node::Create("Parent", scene.Canvas());
    // The inset is half of what the scale leaves, after clamping the scale to 0..1. So 0.7 gives
    // 0.15, -1 acts as 0 and shrinks the picture to a point in the middle, and 2.5 acts as 1 and
    // fills the parent.
    const struct {
        float scale;
        float inset;
    } scales[] = {{0.7f, 0.15f}, {-1, 0.5f}, {0, 0.5f}, {1, 0}, {2.5f, 0}};
    for (const auto& c : scales) {
        Engine::Image* image = GalgameHotspotView::CreateSpriteVisual(parent, nullptr, false, 7, c.scale);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetNode().Name(), "HotspotVisual");
        ExpectVector(image->GetNode().Transform().AnchorMin(), {c.inset, c.inset}, "inset");
        ExpectVector(image->GetNode().Transform().AnchorMax(), {1 - c.inset, 1 - c.inset}, "inset");
        EXPECT_EQ(image->color, Engine::Color(1, 1, 1, 1));  // alpha clamped
    }
    // Without a parent nothing is created and null comes back, so a caller has to check the
    // result.
    EXPECT_EQ(GalgameHotspotView::CreateSpriteVisual(nullptr, nullptr, false, 1, 0.7f), nullptr);
}

}  // namespace

namespace {

// Runs once with the light at 0, which switches it off, and once at 0.16. In the first run
// hovering must leave the area as faint as before.
TEST(GalgameHotspotViewTest, WithAHoverLightAnAreaWithoutAPictureLightsWhileThePointerIsOverIt) {
    for (float light : {0.0f, 0.16f}) {
        SCOPED_TRACE(light);
        HotspotScene s;
        // Set before Show, since the areas and their buttons are made there.
        s.view->hoverHighlightAlpha = light;
        s.Show({Spot("Door", "door", 0.1f, 0.1f, 0.2f, 0.2f)});
        Engine::LayoutPass::Run(s.scene.World());
        auto* image = s.Area("Hotspot_Door")->GetComponent<Engine::Image>();
        // Tints follow the button's state on the next layout pass, as once a frame.
        auto alpha = [&] {
            Engine::LayoutPass::Run(s.scene.World());
            return image->TintedColor().a;
        };
        const Vector2 inside = s.Area("Hotspot_Door")->Transform().WorldCenter();
        EXPECT_NEAR(alpha(), GalgameHotspotView::DefaultButtonAlpha, 1e-6f) << "idle";

        s.scene.Events().PointerMove(inside);
        EXPECT_NEAR(alpha(), light > 0 ? light : GalgameHotspotView::DefaultButtonAlpha, 1e-6f);
        s.scene.Events().PointerDown(inside);
        if (light > 0) {
            EXPECT_GT(alpha(), light) << "pressed shows a little more";
        }
        s.scene.Events().PointerUp(inside);
        // The release comes before the move, so the press counts as one click on the door. The new
        // point is far outside the area, which ends at (576, 324).
        s.scene.Events().PointerMove({1900, 1000});
        EXPECT_NEAR(alpha(), GalgameHotspotView::DefaultButtonAlpha, 1e-6f) << "left again";
        EXPECT_EQ(s.chosen, std::vector<std::string>{"door"});
    }
}

}  // namespace

namespace {

TEST(GalgameHotspotViewTest, WithPlainButtonTintsAHotspotPictureDarkensWhileHoveredAndPressed) {
    GalgameConfig config;
    // A config left at its defaults gives no tint at all, and the view then keeps its usual
    // buttons.
    EXPECT_EQ(GalgamePlainButtonTint::FromConfig(&config), std::nullopt) << "off by default";
    config.tintPlainButtons = true;
    HotspotScene s;
    s.scene.WritePicture("Galgame/UI/hotspot_ring", 200, 200);
    s.scene.WritePicture("Galgame/UI/hotspot_arrow", 200, 200);
    // Has to be set before Show, which builds the buttons.
    s.view->plainButtonTint = GalgamePlainButtonTint::FromConfig(&config);
    NovelHotspot ring = Spot("Ring", "ring", 0.1f, 0.1f, 0.2f, 0.2f);
    ring.spriteResourcePath = "Galgame/UI/hotspot_ring";
    NovelHotspot arrow = Spot("Arrow", "arrow", 0.5f, 0.1f, 0.2f, 0.2f);
    arrow.spriteResourcePath = "Galgame/UI/hotspot_arrow";
    s.Show({ring, arrow});
    // The two hotspots differ in where the picture sits: the ring is drawn by the area's own
    // image, the arrow by a child, so its button has to name that child as its target graphic.
    for (const char* name : {"Hotspot_Ring", "Hotspot_Arrow"}) {
        SCOPED_TRACE(name);
        Node* area = s.Area(name);
        auto* button = area->GetComponent<Engine::Button>();
        // The button tints its target graphic, or without one the area's own image.
        auto* shown = button->targetGraphic.Get() != nullptr
                          ? dynamic_cast<Engine::Image*>(button->targetGraphic.Get())
                          : area->GetComponent<Engine::Image>();
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(shown->sprite, nullptr) << "the tint goes on the picture the player sees";
        // A single layout pass is enough to reach the full tint, which is why the colours can be
        // compared exactly and without waiting for a fade.
        auto tint = [&] {
            Engine::LayoutPass::Run(s.scene.World());
            return shown->tint;
        };
        Engine::LayoutPass::Run(s.scene.World());
        const Vector2 inside = area->Transform().WorldCenter();
        EXPECT_EQ(tint(), Engine::Color::White);
        s.scene.Events().PointerMove(inside);
        EXPECT_EQ(tint(), config.plainButtonHighlightedTint);
        s.scene.Events().PointerDown(inside);
        EXPECT_EQ(tint(), config.plainButtonPressedTint);
        s.scene.Events().PointerUp(inside);
        // Moving away returns this button to white and leaves the pointer off both areas before
        // the next one is checked.
        s.scene.Events().PointerMove({1900, 1000});
        EXPECT_EQ(tint(), Engine::Color::White);
    }
}

}  // namespace
