/*
 * Drives the scene map controller through a small map scene made from JSON and checks the popup
 * layer that it builds under the canvas. Each test writes the pictures it wants, calls Build, and
 * then mostly clicks at canvas points, so that layout, hit order and button bindings are tested
 * along with the controller. The same overlay node serves the picture popups, the collection with
 * its confirm dialog and the memory journal, so many checks look at what must be hidden or reset
 * when one gives way to another. Expected positions are written in pixels of a 1920 × 1080 screen
 * and turned into canvas units with the origin at the bottom left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/App/EngineComponents.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/Scene/SceneBuilder.h"
#include "Engine/Scene/SceneDescription.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutPass.h"
#include "Engine/UI/Shadow.h"
#include "Engine/UI/Text.h"
#include "Galgame/Runtime/GalgameComponents.h"
#include "Galgame/Runtime/UI/GalgameFontUtility.h"
#include "Support/MediaFiles.h"
#include "Support/TempFolder.h"
#include "UI/SceneMapController.h"

using UI::SceneMapController;
using Collectible = SceneMapController::CollectibleType;

namespace {

constexpr std::string_view Decryption = "Galgame/UI/Decryption/";

// Bare names, without folder or extension: four popups, three collection icons and three detail
// pictures. Tests leave pictures out by these same names.
const std::vector<std::string_view> MapPictures{
    "clues_popup",          "collection_popup",     "memory_popup",        "phone_popup",
    "collection_rabbit1",   "collection_rabbit2",   "collection_keychain", "detail_rabbit1_popup",
    "detail_rabbit2_popup", "detail_keychain_popup"};

// Gives the resource path as the sprites report it, without an extension: "phone_popup" becomes
// "Galgame/UI/Decryption/phone_popup". WritePictures adds ".png" for the file on disk.
std::string PicturePath(std::string_view name) {
    return std::string(Decryption) + std::string(name);
}

// A pixel rectangle of the 1920 × 1080 reference (left, top, right, bottom; origin top-left) in canvas units
// (origin bottom-left).
Engine::Rect CanvasRect(float left, float top, float right, float bottom) {
    // The lower pixel edge becomes the rectangle's y. For example (575, 160, 1405, 845) gives x
    // 575, y 1080 - 845 = 235, width 830 and height 685.
    return {left, 1080 - bottom, right - left, bottom - top};
}

// The tolerance of a twentieth of a unit absorbs float rounding from normalised anchors. A missing
// node ends only this helper, and the trace names the node when an edge is off.
void ExpectRect(const Engine::Node* node, Engine::Rect expected) {
    ASSERT_NE(node, nullptr);
    SCOPED_TRACE(node->Path());
    const Engine::Rect actual = node->Transform().WorldBounds();
    EXPECT_NEAR(actual.x, expected.x, 0.05f);
    EXPECT_NEAR(actual.y, expected.y, 0.05f);
    EXPECT_NEAR(actual.width, expected.width, 0.05f);
    EXPECT_NEAR(actual.height, expected.height, 0.05f);
}

// EXPECT_FLOAT_EQ allows a few units in the last place, so the colour has to be the stated
// constant and not merely a close shade.
void ExpectColor(Engine::Color actual, Engine::Color expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

// A map scene of the test's own, built from a scene file through the game's component registry: a canvas
// with four popup buttons on the right edge and the three collectibles along the bottom of the map, each
// bound to an operation of the controller. The pictures and role fonts are in a fresh resource folder
// unless a test leaves some out.
class SceneMapControllerTest : public ::testing::Test {
protected:
    // The folder is declared first because the store reads from its path, and the world precedes
    // the event system that points to it. `map` and `canvas` own nothing: Build sets them, and
    // they are valid only as long as the nodes of that scene.
    TestSupport::TempFolder folder;
    Engine::ResourceStore store{{folder.Path()}};
    Engine::ScopedCurrent<Engine::ResourceStore> scope{store};
    Engine::LogCapture log;
    Engine::World world;
    Engine::EventSystem events{&world};
    Engine::ComponentRegistry registry;
    SceneMapController* map = nullptr;
    Engine::Node* canvas = nullptr;

    // Only the fonts are written here. Pictures are left to each test, which has to write them
    // before Build because the controller reports missing ones while the scene is being built.
    SceneMapControllerTest() {
        GalgameFramework::GalgameFontUtility::ForgetCachedFontsForTests();
        Engine::RegisterEngineComponents(registry);
        GalgameFramework::RegisterGalgameComponents(registry);
        folder.Write("Galgame/Fonts/dialogue_regular.ttf", "regular");
        folder.Write("Galgame/Fonts/dialogue_bold.ttf", "bold");
        folder.Write("Galgame/Fonts/dialogue_heavy.ttf", "heavy");
    }
    // Empties the static font cache before the store and the folder go, so that no font of this
    // test reaches the next one.
    ~SceneMapControllerTest() override { GalgameFramework::GalgameFontUtility::ForgetCachedFontsForTests(); }

    void WritePictures(const std::set<std::string_view>& leftOut = {}) {
        for (std::string_view name : MapPictures) {
            if (leftOut.contains(name)) continue;
            // "collection_popup" shares the icons' prefix but is a full-screen picture, so it is
            // excluded by name. Icons are written as 256 × 256, everything else, the detail
            // pictures included, as 1920 × 1080.
            const bool icon = name.starts_with("collection_") && name != "collection_popup";
            folder.Write(PicturePath(name) + ".png",
                         icon ? TestSupport::PngBytes(256, 256) : TestSupport::PngBytes(1920, 1080));
        }
    }

    // Returns one node with a trailing comma, so that several can be strung together in front of
    // the controller's node. Only the numbered braces are placeholders; the braces of the JSON
    // stay as they are. Anchors and pivot are at the bottom left, so Rabbit1 at (100, 40) covers
    // 100 to 200 by 40 to 140 and is clicked at (150, 90).
    static std::string MapButton(std::string_view name, float x, float y, std::string_view operation) {
        return Engine::Format(
            R"({"name": "{0}", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                 "sizeDelta": [100, 100], "anchoredPosition": [{1}, {2}]},
                "components": [{"type": "Image"}, {"type": "Button", "onClick": [
                  {"node": "Canvas/Controller", "component": "SceneMapController", "operation": "{3}"}]}]},)",
            name, x, y, operation);
    }

    // With `withCanvas` false the root node keeps the name "Canvas" but has no Canvas component,
    // so paths and button bindings still resolve. The count goes into the scene unclamped. A
    // failed ASSERT ends only this function, leaving `map` and `canvas` as they were or half set.
    void Build(int unlockedSchoolChapters = 2, bool withCanvas = true) {
        const std::string scene = Engine::Format(
            R"({"nodes": [{"name": "Canvas", "components": [{1}], "children": [
                 {"name": "MapPicture", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                  "components": [{"type": "Image", "raycastTarget": false}]},
                 {2}
                 {"name": "Controller", "components": [
                   {"type": "SceneMapController", "initialUnlockedSchoolChapterCount": {0}}]}]}]})",
            unlockedSchoolChapters, withCanvas ? R"({"type": "Canvas"})" : "",
            MapButton("CluesButton", 1780, 900, "OpenClues") +
                MapButton("CollectionButton", 1780, 780, "OpenCollections") +
                MapButton("MemoryButton", 1780, 660, "OpenMemory") +
                MapButton("PhoneButton", 1780, 540, "OpenChat") +
                MapButton("Rabbit1", 100, 40, "OnRabbit1Hotspot") +
                MapButton("Rabbit2", 250, 40, "OnRabbit2Hotspot") +
                MapButton("KeyChain", 400, 40, "OnKeyChainHotspot"));
        auto parsed = Engine::ParseSceneDescription(scene, "Map.json");
        ASSERT_TRUE(parsed) << parsed.error();
        auto built = Engine::BuildScene(*parsed, registry);
        ASSERT_TRUE(built) << built.error();
        canvas = world.SceneRoots().front();
        map = world.FindFirstObjectOfType<SceneMapController>();
        ASSERT_NE(map, nullptr);
    }

    // Null when the controller has built no popup layer. PopupImage and PopupShown dereference the
    // result, so they may be used only after a Build with a canvas.
    Engine::Node* Popup() const { return canvas->Find("PopupOverlay"); }
    Engine::Node* Overlay(std::string_view path) const {
        return canvas->Find("PopupOverlay/" + std::string(path));
    }
    Engine::Image* PopupImage() const { return Popup()->GetComponent<Engine::Image>(); }
    bool PopupShown() const { return Popup()->ActiveSelf(); }
    // Numbers start at 1 and run to 7, as in the node names.
    Engine::Node* Chapter(int number) const {
        return Overlay(Engine::Format("MemoryChapterOverlay/MemoryTextRoot/SchoolChapter_{0}", number));
    }

    // Presses and releases at a canvas point; returns what took the press.
    Engine::Graphic* ClickAt(Engine::Vector2 point) {
        // Popups move and resize between clicks, so the layout is brought up to date before the
        // event system looks for a hit. Press and release share one point, which makes a complete
        // click on the graphic found there.
        Engine::LayoutPass::Run(world);
        Engine::Graphic* hit = events.PointerDown(point);
        events.PointerUp(point);
        return hit;
    }
    // At a pixel of the reference screen (origin top-left).
    Engine::Graphic* ClickPixel(float x, float y) { return ClickAt({x, 1080 - y}); }
    // The node only supplies the point. If something else covers its centre, that graphic takes
    // the click; the tests use this to show that the map is out of reach under a popup.
    void Click(std::string_view path) {
        Engine::LayoutPass::Run(world);
        Engine::Node* node = canvas->Find(path);
        ASSERT_NE(node, nullptr) << path;
        ClickAt(node->Transform().WorldCenter());
    }

    // Any missing link in the chain gives "", so a comparison with an expected path fails instead
    // of crashing, and "" can stand for no picture in the slot lists.
    std::string SpriteOf(const Engine::Image* image) const {
        if (image == nullptr || image->sprite == nullptr || image->sprite->texture == nullptr) return "";
        return image->sprite->texture->resourcePath;
    }
    // The result has three entries in slot order. ActiveInHierarchy is asked instead of
    // ActiveSelf, so a slot inside a closed popup counts as empty too.
    std::vector<std::string> SlotPictures() const {
        std::vector<std::string> shown;
        for (int slot = 1; slot <= 3; ++slot) {
            Engine::Node* node = Overlay(Engine::Format("CollectionSlot_{0}", slot));
            shown.push_back(node->ActiveInHierarchy() ? SpriteOf(node->GetComponent<Engine::Image>()) : "");
        }
        return shown;
    }

    // Closes an open popup with a click at the top-left of the screen, beside every popup's content (on the
    // bare map it meets nothing).
    void CloseBeside() { ClickPixel(100, 100); }

    // Collects `item` the way a player does: collection popup, plus, the item on the map, "是".
    void Collect(std::string_view itemButton) {
        // An open popup would cover the map's collection button, so it is closed first. The item
        // must not have been collected yet, or no question appears to be answered. Afterwards the
        // collection popup is open and add mode is off.
        CloseBeside();
        Click("CollectionButton");
        Click("PopupOverlay/CollectionPlusButton");
        Click(itemButton);
        Click("PopupOverlay/CollectionConfirmDialog/ConfirmYesButton");
    }
};

// Nothing is clicked in this test, so it describes the state that the controller sets up on its
// own when the scene is built.
TEST_F(SceneMapControllerTest, BuildsThePopupLayerHiddenWithItsNodesInDrawingOrder) {
    WritePictures();
    Build();
    Engine::LayoutPass::Run(world);

    Engine::Node* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->ActiveSelf());
    EXPECT_FALSE(PopupImage()->raycastTarget);
    std::vector<std::string> names;
    for (Engine::Node* child : popup->Children()) names.push_back(child->Name());
    // Later children are drawn above earlier ones and are hit first. The plus button and the slots
    // must therefore follow the ContentBlocker, which would otherwise swallow their clicks.
    EXPECT_EQ(names, (std::vector<std::string>{"DismissTop", "DismissBottom", "DismissLeft", "DismissRight",
                                               "ContentBlocker", "CollectionPlusButton", "CollectionSlot_1",
                                               "CollectionSlot_2", "CollectionSlot_3",
                                               "CollectionConfirmDialog", "MemoryChapterOverlay"}));
    for (std::string_view area : {"DismissTop", "ContentBlocker", "CollectionPlusButton"}) {
        auto* image = Overlay(area)->GetComponent<Engine::Image>();
        // An alpha of 0.001 cannot be seen, yet the image is still a raycast target. Without a
        // transition the button does not tint this image when it is hovered or pressed.
        ExpectColor(image->color, {1, 1, 1, 0.001f});
        EXPECT_TRUE(image->raycastTarget);
        EXPECT_EQ(Overlay(area)->GetComponent<Engine::Button>()->transition,
                  Engine::SelectableTransition::None);
    }
    for (int slot = 1; slot <= 3; ++slot) {
        Engine::Node* node = Overlay(Engine::Format("CollectionSlot_{0}", slot));
        // A slot starts hidden and not interactable; both change only when an item is put into it.
        EXPECT_FALSE(node->ActiveSelf());
        EXPECT_TRUE(node->GetComponent<Engine::Image>()->preserveAspect);
        EXPECT_FALSE(node->GetComponent<Engine::Button>()->interactable);
    }
    ExpectRect(Overlay("CollectionSlot_1"), CanvasRect(658, 300, 773, 421));
    ExpectRect(Overlay("CollectionSlot_3"), CanvasRect(1016, 300, 1132, 422));

    // The yes/no dialog: 700 × 410 in the middle, its question in the upper part, two buttons below.
    Engine::Node* dialog = Overlay("CollectionConfirmDialog");
    EXPECT_FALSE(dialog->ActiveSelf());
    ExpectColor(dialog->GetComponent<Engine::Image>()->color, {1, 0.96f, 0.93f, 1});
    // The dialog is centred: (1920 - 700) / 2 = 610 and (1080 - 410) / 2 = 335, so its bottom edge
    // is at 335 in canvas units as well as its top edge at 335 in pixels.
    ExpectRect(dialog, CanvasRect(610, 335, 1310, 745));
    auto* question = dialog->Find("ConfirmMessage")->GetComponent<Engine::Text>();
    EXPECT_EQ(question->fontSize, 42);
    EXPECT_EQ(question->alignment, Engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(question->verticalOverflow, Engine::VerticalWrapMode::Overflow);
    EXPECT_EQ(question->font->resourcePath, "Galgame/Fonts/dialogue_bold");
    ExpectColor(question->color, {0.32f, 0.22f, 0.16f, 1});
    // Written as fractions of the dialog added to its lower left corner: x 610 + 56 = 666, y 335 +
    // 188.6 = 523.6, width 588, height 147.6. The rectangle is already in canvas units, so
    // CanvasRect is not used.
    ExpectRect(dialog->Find("ConfirmMessage"),
               {610 + 0.08f * 700, 335 + 0.46f * 410, 0.84f * 700, 0.36f * 410});
    const struct {
        const char* name;
        const char* label;
        float x;
    } buttons[] = {{"ConfirmYesButton", "是", 0.12f}, {"ConfirmNoButton", "否", 0.58f}};
    for (const auto& b : buttons) {
        Engine::Node* node = dialog->Find(b.name);
        // The two buttons lie symmetrically in the dialog: the first spans 694 to 904 and the
        // second 1016 to 1226, each 84 units from its side of the dialog.
        ExpectRect(node, {610 + b.x * 700, 335 + 0.12f * 410, 0.3f * 700, 0.22f * 410});
        ExpectColor(node->GetComponent<Engine::Image>()->color, {0.93f, 0.72f, 0.67f, 1});
        EXPECT_EQ(node->GetComponent<Engine::Button>()->transition, Engine::SelectableTransition::ColorTint);
        auto* label = node->Find(std::string(b.name) + "_Label")->GetComponent<Engine::Text>();
        EXPECT_EQ(label->text, b.label);
        EXPECT_EQ(label->fontSize, 38);
        EXPECT_FALSE(label->raycastTarget);
        EXPECT_EQ(label->font->resourcePath, "Galgame/Fonts/dialogue_heavy");
    }
    // With all pictures and fonts in place, building the layer must not log anything at any level.
    EXPECT_TRUE(log.Entries().empty());
}

// Each open button shows its picture full screen; the four dismiss areas and the blocker cover the screen
// exactly once, split at the edges of the popup's content.
TEST_F(SceneMapControllerTest, EachPopupShowsItsPictureAndClosesOnlyOnClicksOutsideItsContent) {
    WritePictures();
    Build();
    const struct {
        const char* button;
        const char* picture;
        Engine::Rect content;  // pixels: left, top, width, height
        bool plus;
    } popups[] = {
        {"CluesButton", "clues_popup", {392, 80, 1100, 826}, false},
        {"CollectionButton", "collection_popup", {575, 176, 804, 702}, true},
        {"MemoryButton", "memory_popup", {280, 158, 1360, 765}, false},
        {"PhoneButton", "phone_popup", {612, 79, 598, 929}, false},
    };
    for (const auto& p : popups) {
        SCOPED_TRACE(p.button);
        Click(p.button);
        ASSERT_TRUE(PopupShown());
        // The overlay has to be the canvas's last child, or the map buttons would be drawn over it
        // and take its clicks.
        EXPECT_EQ(Popup()->GetSiblingIndex(), static_cast<int>(canvas->ChildCount()) - 1);
        EXPECT_EQ(SpriteOf(PopupImage()), PicturePath(p.picture));
        ExpectColor(PopupImage()->color, {1, 1, 1, 1});
        EXPECT_EQ(Overlay("CollectionPlusButton")->ActiveSelf(), p.plus);

        // The table gives width and height, while CanvasRect wants edges. For the clues popup the
        // right edge is 392 + 1100 = 1492 and the bottom edge 80 + 826 = 906.
        const float left = p.content.x, top = p.content.y;
        const float right = left + p.content.width, bottom = top + p.content.height;
        ExpectRect(Overlay("ContentBlocker"), CanvasRect(left, top, right, bottom));
        // The top and bottom areas run across the whole screen, and the left and right ones are
        // only as high as the content, so they do not overlap at the corners. For the clues popup
        // the strips are 80 pixels high above, 174 below, 392 wide on the left and 428 on the
        // right.
        ExpectRect(Overlay("DismissTop"), CanvasRect(0, 0, 1920, top));
        ExpectRect(Overlay("DismissBottom"), CanvasRect(0, bottom, 1920, 1080));
        ExpectRect(Overlay("DismissLeft"), CanvasRect(0, top, left, bottom));
        ExpectRect(Overlay("DismissRight"), CanvasRect(right, top, 1920, bottom));

        // Inside the content (away from the plus button and slots) a click changes nothing.
        const float midX = (left + right) / 2, midY = (top + bottom) / 2 + 40;
        // The point must miss everything that lies above the blocker. In the collection popup it
        // is (977, 567): below the slots, which end at 422, and right of the plus button, which
        // ends at 772.
        EXPECT_EQ(&ClickPixel(midX, midY)->GetNode(), Overlay("ContentBlocker"));
        EXPECT_TRUE(PopupShown());
        // Just outside each edge of the content the popup closes.
        const struct {
            float x, y;
        } outside[] = {{midX, top - 2}, {midX, bottom + 2}, {left - 2, midY}, {right + 2, midY}};
        for (const auto& point : outside) {
            ASSERT_TRUE(PopupShown());
            ClickPixel(point.x, point.y);
            EXPECT_FALSE(PopupShown()) << point.x << ", " << point.y;
            // Opens the popup again for the next edge. After the last edge it stays open, so
            // CloseBeside has to clear it before the next map button can be reached.
            Click(p.button);
        }
        CloseBeside();
    }
}

TEST_F(SceneMapControllerTest, CluesPopupClosesLeftOfItsContentAndNotInside) {
    WritePictures();
    Build();
    Click("CluesButton");
    // The clues content reaches from 392 to 1492 across and from 80 to 906 down, so (800, 500)
    // lies on the blocker and (300, 500) on the left dismiss area.
    ClickPixel(800, 500);
    EXPECT_TRUE(PopupShown());
    ClickPixel(300, 500);
    EXPECT_FALSE(PopupShown());
    // With the popup gone the map's buttons take clicks again.
    Click("PhoneButton");
    EXPECT_EQ(SpriteOf(PopupImage()), PicturePath("phone_popup"));
}

TEST_F(SceneMapControllerTest, AddingItemsThroughTheConfirmDialogFillsTheSlotsInCollectingOrder) {
    WritePictures();
    Build();
    Click("CollectionButton");
    // The popup is open here, so the empty entries mean that the slots themselves are hidden, not
    // just their parent.
    EXPECT_EQ(SlotPictures(), (std::vector<std::string>{"", "", ""}));

    // The plus button goes back to the map in add mode.
    Click("PopupOverlay/CollectionPlusButton");
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(map->IsCollectionAddModeActive());

    // The key chain asks first, over a dark veil that swallows every click but the dialog's.
    Click("KeyChain");
    ASSERT_TRUE(PopupShown());
    Engine::Node* dialog = Overlay("CollectionConfirmDialog");
    ASSERT_TRUE(dialog->ActiveSelf());
    // The dialog must be the topmost child, because the blocker is spread over the whole screen
    // behind it and would otherwise take the clicks meant for its buttons.
    EXPECT_EQ(dialog->GetSiblingIndex(), static_cast<int>(Popup()->ChildCount()) - 1);
    EXPECT_EQ(dialog->Find("ConfirmMessage")->GetComponent<Engine::Text>()->text, "是否将钥匙扣加入收集物？");
    EXPECT_EQ(PopupImage()->sprite, nullptr);
    ExpectColor(PopupImage()->color, {0, 0, 0, 0.55f});
    for (std::string_view area :
         {"DismissTop", "DismissBottom", "DismissLeft", "DismissRight", "CollectionPlusButton"}) {
        EXPECT_FALSE(Overlay(area)->ActiveSelf()) << area;
    }
    ExpectRect(Overlay("ContentBlocker"), {0, 0, 1920, 1080});
    // All three clicks land outside the dialog: one where a dismiss area normally closes the
    // popup, one near the right edge, and one over an item on the map. Neither the dialog nor the
    // item being asked about may change.
    ClickPixel(100, 100);
    ClickPixel(1850, 200);
    Click("Rabbit1");
    EXPECT_TRUE(dialog->ActiveSelf());
    EXPECT_EQ(map->PendingConfirmation(), Collectible::KeyChain);

    Click("PopupOverlay/CollectionConfirmDialog/ConfirmYesButton");
    EXPECT_FALSE(dialog->ActiveSelf());
    EXPECT_FALSE(map->IsCollectionAddModeActive());
    EXPECT_EQ(SpriteOf(PopupImage()), PicturePath("collection_popup"));
    EXPECT_EQ(SlotPictures(), (std::vector<std::string>{PicturePath("collection_keychain"), "", ""}));
    auto* firstSlot = Overlay("CollectionSlot_1");
    ExpectColor(firstSlot->GetComponent<Engine::Image>()->color, {1, 1, 1, 1});
    // The button is enabled per slot. Only the filled one answers, while the second stays disabled
    // until an item takes it.
    EXPECT_TRUE(firstSlot->GetComponent<Engine::Button>()->interactable);
    EXPECT_FALSE(Overlay("CollectionSlot_2")->GetComponent<Engine::Button>()->interactable);

    // Rabbit 1 takes the next slot; reopening the collection keeps the order.
    Click("PopupOverlay/CollectionPlusButton");
    Click("Rabbit1");
    EXPECT_EQ(Overlay("CollectionConfirmDialog/ConfirmMessage")->GetComponent<Engine::Text>()->text,
              "是否将兔子1加入收集物？");
    Click("PopupOverlay/CollectionConfirmDialog/ConfirmYesButton");
    CloseBeside();
    Click("CollectionButton");
    EXPECT_EQ(SlotPictures(), (std::vector<std::string>{PicturePath("collection_keychain"),
                                                        PicturePath("collection_rabbit1"), ""}));
    // The key chain comes first because it was collected first, although it lies to the right of
    // rabbit 1 on the map.
    EXPECT_EQ(map->CollectedItems(), (std::vector<Collectible>{Collectible::KeyChain, Collectible::Rabbit1}));
    // The other popups never show the slots.
    CloseBeside();
    Click("PhoneButton");
    EXPECT_EQ(SlotPictures(), (std::vector<std::string>{"", "", ""}));
    CloseBeside();
    Click("CluesButton");
    EXPECT_EQ(SlotPictures(), (std::vector<std::string>{"", "", ""}));
}

TEST_F(SceneMapControllerTest, NoAndAlreadyCollectedItemsAddNothing) {
    WritePictures();
    Build();

    // "否" returns to the collection popup with nothing added.
    Click("CollectionButton");
    Click("PopupOverlay/CollectionPlusButton");
    Click("Rabbit2");
    EXPECT_EQ(Overlay("CollectionConfirmDialog/ConfirmMessage")->GetComponent<Engine::Text>()->text,
              "是否将兔子2加入收集物？");
    Click("PopupOverlay/CollectionConfirmDialog/ConfirmNoButton");
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(SpriteOf(PopupImage()), PicturePath("collection_popup"));
    EXPECT_FALSE(map->IsCollectionAddModeActive());
    // Declining clears both the pending item and add mode. If add mode stayed on, the next click
    // on a map item would ask again instead of just opening the collection.
    EXPECT_FALSE(map->PendingConfirmation().has_value());
    EXPECT_TRUE(map->CollectedItems().empty());

    // In add mode an item already collected opens the collection, ends add mode and asks nothing.
    Collect("Rabbit2");
    // Collect leaves the collection popup open, so the plus button can be clicked straight away to
    // enter add mode a second time.
    Click("PopupOverlay/CollectionPlusButton");
    Click("Rabbit2");
    EXPECT_FALSE(Overlay("CollectionConfirmDialog")->ActiveSelf());
    EXPECT_FALSE(map->IsCollectionAddModeActive());
    EXPECT_EQ(SpriteOf(PopupImage()), PicturePath("collection_popup"));
    EXPECT_EQ(map->CollectedItems(), std::vector<Collectible>{Collectible::Rabbit2});
    EXPECT_EQ(SlotPictures(), (std::vector<std::string>{PicturePath("collection_rabbit2"), "", ""}));
}

TEST_F(SceneMapControllerTest, MapItemOutsideAddModeOpensTheCollectionLikeItsButton) {
    WritePictures();
    Build();
    // One item is collected beforehand, so the popup opened by the map item can be told from an
    // empty one and must show what is already there.
    Collect("KeyChain");
    CloseBeside();
    // Were the popup still open, it would cover Rabbit1 and the next click would test nothing.
    ASSERT_FALSE(PopupShown());

    Click("Rabbit1");
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(SpriteOf(PopupImage()), PicturePath("collection_popup"));
    EXPECT_TRUE(Overlay("CollectionPlusButton")->ActiveSelf());
    EXPECT_EQ(SlotPictures(), (std::vector<std::string>{PicturePath("collection_keychain"), "", ""}));
    EXPECT_FALSE(Overlay("CollectionConfirmDialog")->ActiveSelf());
    EXPECT_EQ(map->CollectedItems(), std::vector<Collectible>{Collectible::KeyChain});
}

TEST_F(SceneMapControllerTest, SlotOpensTheItemsDetailPopupWhichClosesToTheMap) {
    WritePictures();
    Build();
    Collect("Rabbit2");
    Collect("KeyChain");

    // Slots are matched to items by collecting order: slot 2 holds the key chain because it was
    // collected second.
    Click("PopupOverlay/CollectionSlot_2");
    EXPECT_EQ(SpriteOf(PopupImage()), PicturePath("detail_keychain_popup"));
    EXPECT_FALSE(Overlay("CollectionPlusButton")->ActiveSelf());
    EXPECT_EQ(SlotPictures(), (std::vector<std::string>{"", "", ""}));
    ExpectRect(Overlay("ContentBlocker"), CanvasRect(575, 160, 1405, 845));

    // The detail content starts at x 575, so 560 is just outside it. The popup closes to the bare
    // map and not back to the collection, which the click on the map's own button then relies on.
    ClickPixel(560, 500);
    EXPECT_FALSE(PopupShown());
    Click("CollectionButton");
    Click("PopupOverlay/CollectionSlot_1");
    EXPECT_EQ(SpriteOf(PopupImage()), PicturePath("detail_rabbit2_popup"));
}

// A question left open when another popup is opened (a button on a canvas above the popup layer) is dropped
// with its dialog; the slots answer again afterwards.
TEST_F(SceneMapControllerTest, OpeningAPopupOverAnOpenQuestionDropsTheQuestion) {
    WritePictures();
    Build();
    Collect("Rabbit1");
    Click("PopupOverlay/CollectionPlusButton");
    Click("KeyChain");
    ASSERT_EQ(map->PendingConfirmation(), Collectible::KeyChain);

    // Called directly because the veil behind the question covers the map's button, so no click
    // could reach it.
    map->OpenCollections();
    EXPECT_FALSE(Overlay("CollectionConfirmDialog")->ActiveSelf());
    EXPECT_FALSE(map->PendingConfirmation().has_value());
    // The slot can be hit only if the full-screen blocker has been shrunk back to the popup's
    // content and the dialog is gone.
    Click("PopupOverlay/CollectionSlot_1");
    EXPECT_EQ(SpriteOf(PopupImage()), PicturePath("detail_rabbit1_popup"));
    EXPECT_EQ(map->CollectedItems(), std::vector<Collectible>{Collectible::Rabbit1});
}

TEST_F(SceneMapControllerTest, MissingPicturesWarnAndLeaveTransparentPopupsAndNoSlots) {
    WritePictures({"phone_popup", "collection_rabbit2", "detail_keychain_popup"});
    Build();
    // The warnings are compared right after Build, before any popup is opened, so the pictures are
    // looked up at start. Their order is part of the check: popups, then detail pictures, then
    // icons. No other warning may be among them.
    EXPECT_EQ(
        log.Messages(Engine::LogLevel::Warning),
        (std::vector<std::string>{
            "Decryption popup sprite missing at Resources path: Galgame/UI/Decryption/phone_popup",
            "Decryption popup sprite missing at Resources path: Galgame/UI/Decryption/detail_keychain_popup",
            "Decryption popup sprite missing at Resources path: Galgame/UI/Decryption/collection_rabbit2"}));

    // The phone popup opens without a picture, fully transparent, and still closes.
    Click("PhoneButton");
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(PopupImage()->sprite, nullptr);
    // Alpha 0 sets this case apart from the confirm dialog's veil, which has no sprite either but
    // is black at 0.55.
    ExpectColor(PopupImage()->color, {0, 0, 0, 0});
    ClickPixel(300, 500);
    EXPECT_FALSE(PopupShown());

    // Rabbit 2 has no icon and takes no slot; the key chain has no detail picture and its slot ignores
    // clicks.
    Collect("Rabbit2");
    Collect("KeyChain");
    // Collecting and showing are separate: rabbit 2 is recorded although it cannot be shown. The
    // first slot therefore holds the second collected item, and a slot's index must not be used as
    // an index into the collected list.
    EXPECT_EQ(map->CollectedItems(), (std::vector<Collectible>{Collectible::Rabbit2, Collectible::KeyChain}));
    EXPECT_EQ(SlotPictures(), (std::vector<std::string>{PicturePath("collection_keychain"), "", ""}));
    // SlotCollectible counts from 0 while the nodes count from 1, so slot 0 is the node
    // CollectionSlot_1.
    EXPECT_EQ(map->SlotCollectible(0), Collectible::KeyChain);
    EXPECT_FALSE(map->SlotCollectible(1).has_value());
    Click("PopupOverlay/CollectionSlot_1");
    EXPECT_EQ(SpriteOf(PopupImage()), PicturePath("collection_popup"));
}

// A canvas kept from an earlier scene is not the map's.
TEST_F(SceneMapControllerTest, WithoutACanvasInTheSceneNothingIsBuiltAndTheOperationsDoNothing) {
    WritePictures();
    Engine::Node* kept = Engine::Node::Create("KeptCanvas");
    kept->AddComponent<Engine::Canvas>();
    kept->KeepAcrossSceneLoads();
    // The root is still called "Canvas", so the controller has to look for the component and
    // cannot go by the name.
    Build(2, false);
    EXPECT_EQ(map->PopupRoot(), nullptr);
    EXPECT_EQ(canvas->Find("PopupOverlay"), nullptr);
    EXPECT_EQ(kept->Find("PopupOverlay"), nullptr);
    // The operations are called directly, without clicks, and each must return without touching
    // the popup layer that was not built. The fixture's popup helpers would dereference null here.
    map->OpenClues();
    map->OpenCollections();
    map->OpenMemory();
    map->OpenChat();
    map->OnKeyChainHotspot();
    EXPECT_TRUE(map->CollectedItems().empty());
    EXPECT_TRUE(map->SchoolChapterEntries().empty());
}

TEST(SceneMapControllerRectTest, PixelRectanglesBecomeNormalisedOnesFromTheBottomLeft) {
    // Pixels are divided by 1920 × 1080 and y is turned to count from the bottom. The clues
    // content has its left edge at 392 / 1920 = 0.204167, its bottom at (1080 - 906) / 1080 =
    // 0.161111, and a size of 1100 / 1920 = 0.572917 by 826 / 1080 = 0.764815.
    const struct {
        Engine::Rect actual;
        Engine::Rect expected;
    } cases[] = {
        {SceneMapController::CluesContentRect, {0.204167f, 0.161111f, 0.572917f, 0.764815f}},
        {SceneMapController::CollectionContentRect, {0.299479f, 0.187037f, 0.41875f, 0.65f}},
        {SceneMapController::CollectionPlusRect, {0.342708f, 0.278704f, 0.059375f, 0.110185f}},
        {SceneMapController::CollectibleDetailContentRect, {0.299479f, 0.217593f, 0.432292f, 0.634259f}},
        {SceneMapController::MemoryContentRect, {0.145833f, 0.14537f, 0.708333f, 0.708333f}},
        {SceneMapController::PhoneContentRect, {0.31875f, 0.066667f, 0.311458f, 0.860185f}},
        {SceneMapController::CollectionSlotRects[1], {0.438021f, 0.609259f, 0.060417f, 0.112963f}},
        {SceneMapController::ConfirmDialogRect, {0.317708f, 0.310185f, 0.364583f, 0.37963f}},
        {SceneMapController::MemoryTextContainerRect, {0.25f, 0.296296f, 0.489583f, 0.453704f}},
        // In the journal's text container.
        {SceneMapController::ToMemoryTextContainerRect(SceneMapController::MemorySchoolChapterRects[0]),
         {0.317021f, 0.795918f, 0.241489f, 0.069388f}},
        {SceneMapController::ToMemoryTextContainerRect(SceneMapController::MemorySchoolPartTwoHeaderRect),
         {0.062766f, 0.34898f, 0.270213f, 0.122449f}},
        {SceneMapController::ToMemoryTextContainerRect(SceneMapController::MemoryFamilyChapterRects[3]),
         {0.796809f, 0.369388f, 0.171277f, 0.069388f}},
        // Edges beyond the container are clamped to it.
        {SceneMapController::ToMemoryTextContainerRect({0, 0, 1, 1}), {0, 0, 1, 1}},
    };
    // The journal's container is 940 × 490 with its lower left corner at (480, 320). Chapter 1 in
    // container fractions gives x 480 + 0.317021 × 940 = 778, y 320 + 0.795918 × 490 = 710 and a
    // size of 227 × 34, hence the centre (891.5, 727) used in the journal test.
    for (const auto& c : cases) {
        // The expected values are rounded to six decimals, an error of at most half a millionth,
        // so the tolerance of one millionth leaves little room beyond that.
        EXPECT_NEAR(c.actual.x, c.expected.x, 1e-6f);
        EXPECT_NEAR(c.actual.y, c.expected.y, 1e-6f);
        EXPECT_NEAR(c.actual.width, c.expected.width, 1e-6f);
        EXPECT_NEAR(c.actual.height, c.expected.height, 1e-6f);
    }
    // A value outside the named collectibles must give the general word instead of failing.
    EXPECT_EQ(SceneMapController::GetCollectibleDisplayName(static_cast<Collectible>(9)), "物品");
}

// ---- The memory journal

TEST_F(SceneMapControllerTest, JournalListsTheChaptersInATiltedBlockOverTheMemoryPage) {
    WritePictures();
    Build();
    Click("MemoryButton");
    Engine::Node* overlay = Overlay("MemoryChapterOverlay");
    ASSERT_TRUE(overlay->ActiveInHierarchy());
    // The journal has to lie above the ContentBlocker, or the blocker would take the clicks meant
    // for the chapters.
    EXPECT_EQ(overlay->GetSiblingIndex(), static_cast<int>(Popup()->ChildCount()) - 1);
    // Without an image the overlay takes no clicks of its own, so a click between the chapters
    // falls through to the blocker and leaves the popup open.
    EXPECT_EQ(overlay->GetComponent<Engine::Image>(), nullptr);

    Engine::Node* textRoot = overlay->Find("MemoryTextRoot");
    EXPECT_EQ(textRoot->Transform().Rotation(), 8);
    std::vector<std::string> names;
    for (Engine::Node* child : textRoot->Children()) names.push_back(child->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"SchoolPartOneHeader", "SchoolPartTwoHeader", "FamilyHeader",
                                               "SchoolChapter_1", "SchoolChapter_2", "SchoolChapter_3",
                                               "SchoolChapter_4", "SchoolChapter_5", "SchoolChapter_6",
                                               "SchoolChapter_7", "FamilyChapter_1", "FamilyChapter_2",
                                               "FamilyChapter_3", "FamilyChapter_4"}));

    // The school chapters carry their text on a label below the button node, while the headers and
    // family chapters have it on the node itself, which is why the paths differ in depth.
    const struct {
        const char* path;
        const char* text;
        float size;
        const char* font;
    } labels[] = {
        {"SchoolPartOneHeader", "学校篇章（一）", 22, "dialogue_heavy"},
        {"SchoolPartTwoHeader", "学校篇章（二）", 22, "dialogue_heavy"},
        {"FamilyHeader", "家庭篇章", 22, "dialogue_heavy"},
        {"SchoolChapter_1/SchoolChapter_1_Label", "第一章 教室", 19, "dialogue_bold"},
        {"SchoolChapter_3/SchoolChapter_3_Label", "第三章 图书馆地下室", 19, "dialogue_bold"},
        {"SchoolChapter_7/SchoolChapter_7_Label", "第七章 校门口", 19, "dialogue_bold"},
        {"FamilyChapter_1", "第一章 玄关", 18, "dialogue_regular"},
        {"FamilyChapter_4", "第四章 阳台", 18, "dialogue_regular"},
    };
    for (const auto& l : labels) {
        SCOPED_TRACE(l.path);
        Engine::Node* node = textRoot->Find(l.path);
        ASSERT_NE(node, nullptr);
        auto* text = node->GetComponent<Engine::Text>();
        EXPECT_EQ(text->text, l.text);
        EXPECT_EQ(text->fontSize, l.size);
        EXPECT_EQ(text->font->resourcePath, std::string("Galgame/Fonts/") + l.font);
        EXPECT_EQ(text->alignment, Engine::TextAnchor::MiddleLeft);
        EXPECT_FLOAT_EQ(text->lineSpacing, 1.1f);
        EXPECT_FALSE(text->raycastTarget);
        // With the pivot in the middle of the left edge, each text is placed from its left side,
        // matching its left alignment.
        EXPECT_EQ(node->Transform().Pivot(), Engine::Vector2(0, 0.5f));
    }
    ExpectColor(textRoot->Find("FamilyHeader")->GetComponent<Engine::Text>()->color,
                {0.12f, 0.12f, 0.12f, 1});

    // The block turns 8° counter-clockwise about the container's centre (950, 565): chapter 1, centred at
    // (891.5, 727) on the unturned page, lands here, and a click there selects it.
    const Engine::Vector2 centre = Chapter(1)->Transform().WorldCenter();
    const double angle = 8 * 3.14159265358979 / 180;
    // The offset from the centre is (-58.5, 162). Turned by 8°, with cosine 0.9903 and sine
    // 0.1392, it puts the chapter's centre at about (869.5, 717.3).
    const double dx = 891.5 - 950, dy = 727 - 565;
    EXPECT_NEAR(centre.x, 950 + dx * std::cos(angle) - dy * std::sin(angle), 0.05);
    EXPECT_NEAR(centre.y, 565 + dx * std::sin(angle) + dy * std::cos(angle), 0.05);
    // The press must return the chapter's button node and not its label, which is no raycast
    // target.
    EXPECT_EQ(&ClickAt(centre)->GetNode(), Chapter(1));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "TODO: 进入剧情关卡 -> 第一章 教室"));
}

TEST_F(SceneMapControllerTest, FirstTwoSchoolChaptersAreUnlockedByDefault) {
    WritePictures();
    Build();
    Click("MemoryButton");
    for (int chapter = 1; chapter <= 7; ++chapter) {
        SCOPED_TRACE(chapter);
        // The count of 2 comes from Build's default argument, which writes it into the scene file.
        // The loop expects chapters 1 and 2 to be open and 3 to 7 to be locked.
        const bool unlocked = chapter <= 2;
        EXPECT_EQ(Chapter(chapter)->GetComponent<Engine::Button>()->interactable, unlocked);
        const auto* label = Chapter(chapter)->Find(Engine::Format("SchoolChapter_{0}_Label", chapter));
        ExpectColor(
            label->GetComponent<Engine::Text>()->color,
            unlocked ? Engine::Color{0.16f, 0.16f, 0.16f, 1} : Engine::Color{0.54f, 0.54f, 0.54f, 0.92f});
    }
    for (int chapter = 1; chapter <= 4; ++chapter) {
        Engine::Node* node =
            Overlay(Engine::Format("MemoryChapterOverlay/MemoryTextRoot/FamilyChapter_{0}", chapter));
        ExpectColor(node->GetComponent<Engine::Text>()->color, {0.6f, 0.6f, 0.6f, 0.64f});
        EXPECT_EQ(node->GetComponent<Engine::Button>(), nullptr);
        auto* outline = node->GetComponent<Engine::Outline>();
        ASSERT_NE(outline, nullptr);
        ExpectColor(outline->effectColor, {0.85f, 0.85f, 0.85f, 0.25f});
        EXPECT_EQ(outline->effectDistance, Engine::Vector2(1.5f, -1.5f));
        // Outline derives from Shadow, so asking for shadows returns the outline as well. The cast
        // filters it out and leaves the plain shadow, which is offset the opposite way, (-1.5,
        // 1.5) against (1.5, -1.5).
        Engine::Shadow* shadow = nullptr;
        for (auto* effect : node->GetComponents<Engine::Shadow>()) {
            if (dynamic_cast<Engine::Outline*>(effect) == nullptr) shadow = effect;
        }
        ASSERT_NE(shadow, nullptr);
        ExpectColor(shadow->effectColor, {0.7f, 0.7f, 0.7f, 0.18f});
        EXPECT_EQ(shadow->effectDistance, Engine::Vector2(-1.5f, 1.5f));
    }

    // An unlocked chapter writes its line and leaves the popup open; a locked one and the family chapters
    // answer nothing.
    Click("PopupOverlay/MemoryChapterOverlay/MemoryTextRoot/SchoolChapter_2");
    // The whole list is compared, so the click must have written exactly one line. The size check
    // after the next two clicks then shows that they added nothing.
    EXPECT_EQ(log.Messages(Engine::LogLevel::Info),
              std::vector<std::string>{"TODO: 进入剧情关卡 -> 第二章 图书馆"});
    EXPECT_TRUE(PopupShown());
    Click("PopupOverlay/MemoryChapterOverlay/MemoryTextRoot/SchoolChapter_3");
    Click("PopupOverlay/MemoryChapterOverlay/MemoryTextRoot/FamilyChapter_1");
    EXPECT_EQ(log.Messages(Engine::LogLevel::Info).size(), 1u);
    EXPECT_TRUE(PopupShown());
    EXPECT_TRUE(Overlay("MemoryChapterOverlay")->ActiveSelf());
}

TEST_F(SceneMapControllerTest, SceneSetCountIsClampedToTheSevenSchoolChapters) {
    const struct {
        int count;
        int unlocked;
    } cases[] = {{-1, 0}, {0, 0}, {5, 5}, {7, 7}, {10, 7}};
    WritePictures();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        // The previous scene has to be gone before the next Build, because Build takes the first
        // scene root and the first controller it finds and could pick up the old ones. Until Build
        // returns, `map` and `canvas` point to destroyed nodes.
        world.DestroySceneRoots();
        world.FlushDestroyed();
        Build(c.count);
        EXPECT_EQ(map->UnlockedSchoolChapterCount(), c.unlocked);
        Click("MemoryButton");
        for (int chapter = 1; chapter <= 7; ++chapter) {
            EXPECT_EQ(Chapter(chapter)->GetComponent<Engine::Button>()->interactable, chapter <= c.unlocked)
                << chapter;
        }
        // Chapter 7 is the last to unlock, so its line appears for the counts 7 and 10 and not for
        // -1, 0 or 5.
        Click("PopupOverlay/MemoryChapterOverlay/MemoryTextRoot/SchoolChapter_7");
        EXPECT_EQ(log.Contains(Engine::LogLevel::Info, "TODO: 进入剧情关卡 -> 第七章 校门口"),
                  c.unlocked == 7);
        // Without clearing, the line written for count 7 would still be in the log and the check
        // for count 10 would pass whatever its click did.
        log.Clear();
    }
}

TEST_F(SceneMapControllerTest, JournalShowsOnlyInsideTheMemoryPopupAndIsBuiltOnce) {
    WritePictures();
    Build();
    Click("MemoryButton");
    ClickPixel(960, 880);  // on the page, below every chapter
    EXPECT_TRUE(PopupShown());
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Info).empty());

    // Outside the memory content both popup and journal close.
    ClickPixel(200, 500);
    EXPECT_FALSE(PopupShown());
    // ActiveSelf is asked because the journal must itself be switched off. Being hidden only
    // through its parent would let it appear again with the next popup.
    EXPECT_FALSE(Overlay("MemoryChapterOverlay")->ActiveSelf());

    Click("MemoryButton");
    ClickPixel(1800, 1050);
    Click("MemoryButton");
    // By now the journal has been opened three times, so building it on each opening would show up
    // in these counts. The popup layer keeps its 11 children, and the text root holds 3 headers, 7
    // school chapters and 4 family chapters, 14 in all.
    EXPECT_EQ(Popup()->ChildCount(), 11u);
    EXPECT_EQ(Overlay("MemoryChapterOverlay/MemoryTextRoot")->ChildCount(), 14u);
    EXPECT_EQ(map->SchoolChapterEntries().size(), 7u);
    EXPECT_TRUE(Overlay("MemoryChapterOverlay")->ActiveSelf());

    // The phone popup replaces the memory popup and its journal.
    map->OpenChat();
    // OpenChat was called with the memory popup still open, so the picture is exchanged without a
    // close in between, and the journal must be hidden by the opening itself.
    EXPECT_EQ(SpriteOf(PopupImage()), PicturePath("phone_popup"));
    EXPECT_FALSE(Overlay("MemoryChapterOverlay")->ActiveSelf());
}

}  // namespace
