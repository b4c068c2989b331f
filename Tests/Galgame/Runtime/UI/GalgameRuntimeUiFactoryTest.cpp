/*
 * Tests the factory that finds or builds the story's runtime screens and its input blocker. Each
 * test sets up its own scene, with or without a canvas, and calls the static Ensure functions,
 * which take no scene and work on the one that is current. The tests pin down the order of choice:
 * the object the caller passes in, then a matching one already in the scene, then a new one. They
 * also fix what a new one looks like, from node names and child order to whether it starts
 * switched on. The last test sends pointer events through a built save screen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Math/Rect.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutPass.h"
#include "Engine/UI/Text.h"
#include "Galgame/Runtime/UI/GalgameCollectionView.h"
#include "Galgame/Runtime/UI/GalgameHotspotView.h"
#include "Galgame/Runtime/UI/GalgameOpeningAnimationView.h"
#include "Galgame/Runtime/UI/GalgameRuntimeUiFactory.h"
#include "Galgame/Runtime/UI/GalgameSaveLoadView.h"
#include "Galgame/Runtime/UI/ViewTestScene.h"
#include "Support/TempFolder.h"

using namespace GalgameFramework;
using Engine::LogLevel;

namespace {

using Factory = GalgameRuntimeUiFactory;

// A world with no canvas at all.
struct BareScene {
    // Members are built from top to bottom and destroyed in reverse. The folder therefore outlives
    // the store that reads it, the store outlives the scope that makes it current, and the log is
    // there before the world and after it.
    TestSupport::TempFolder folder;
    Engine::ResourceStore store{{folder.Path()}};
    Engine::ScopedCurrent<Engine::ResourceStore> scope{store};
    Engine::LogCapture log;
    Engine::World world;
};

bool CoversCanvas(const Engine::Node& node) {
    // The bounds are read only after a layout pass, so that a node made a moment ago is measured
    // at its final place. The test is exact: the node must start at the origin and measure 1920 by
    // 1080.
    Engine::LayoutPass::Run(node.GetWorld());
    return node.Transform().WorldBounds() == Engine::Rect(0, 0, 1920, 1080);
}

TEST(GalgameRuntimeUiFactoryTest, ModalInputBlockerIsMadeOnceAndSetBackToTransparentAndOff) {
    TestSupport::ViewTestScene scene;
    Engine::Node* dialogueParent = Engine::Node::Create("Story", scene.Canvas());
    // The blocker becomes a child of this node, so the parent has to fill the canvas before the
    // blocker can be expected to.
    dialogueParent->Transform().Stretch();

    Engine::Image* blocker = Factory::EnsureModalInputBlocker(nullptr, dialogueParent);
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(blocker->GetNode().Name(), "ModalInputBlocker");
    EXPECT_EQ(blocker->GetNode().Parent(), dialogueParent);
    EXPECT_TRUE(CoversCanvas(blocker->GetNode()));

    // The story switches it on for an overlay; a later look-up by name finds it and resets it.
    blocker->GetNode().SetActive(true);
    // Together with the colour below, this changes everything the next call has to reset: active
    // state, raycast target and colour.
    blocker->raycastTarget = true;
    blocker->color = Engine::Color(0, 0, 0, 0.5f);
    // With no blocker passed in, the existing one has to be found under the parent. The child
    // count of one shows that no second was made.
    EXPECT_EQ(Factory::EnsureModalInputBlocker(nullptr, dialogueParent), blocker);
    EXPECT_EQ(dialogueParent->ChildCount(), 1u);
    EXPECT_FALSE(blocker->GetNode().ActiveSelf());
    EXPECT_FALSE(blocker->raycastTarget);
    EXPECT_EQ(blocker->color, Engine::Color(0, 0, 0, 0));

    // The one it was given comes back untouched.
    blocker->GetNode().SetActive(true);
    // The node was switched on just before this call. Had the factory reset it as it does a
    // blocker found by name, it would now be off.
    EXPECT_EQ(Factory::EnsureModalInputBlocker(blocker, nullptr), blocker);
    EXPECT_TRUE(blocker->GetNode().ActiveSelf());

    // Without a preferred parent it goes on the canvas.
    Engine::Image* onCanvas = Factory::EnsureModalInputBlocker(nullptr, nullptr);
    // The blocker under Story still exists but is not returned, because the new one has to be a
    // direct child of the canvas.
    ASSERT_NE(onCanvas, nullptr);
    EXPECT_EQ(onCanvas->GetNode().Parent(), scene.Canvas());
}

TEST(GalgameRuntimeUiFactoryTest, WithoutACanvasNothingIsBuiltAndOnlyTheViewsSayWhy) {
    BareScene scene;
    EXPECT_EQ(Factory::FindCanvasTransform(), nullptr);
    EXPECT_EQ(Factory::EnsureModalInputBlocker(nullptr, nullptr), nullptr);
    EXPECT_EQ(Factory::EnsureSaveLoadView(nullptr, nullptr), nullptr);
    // Checked before the loop below, which clears the log for each case. The three calls above
    // return null silently.
    EXPECT_TRUE(scene.log.Lines().empty());

    // The Ensure functions return different view types, so each call is wrapped to give a plain
    // bool and all of them fit in one table.
    struct Case {
        std::function<bool()> returnsNone;
        const char* error;
    };
    const Case cases[] = {
        {[] { return Factory::EnsureHotspotView(nullptr) == nullptr; },
         "GalgameController cannot create hotspots without a Canvas."},
        {[] { return Factory::EnsureCollectionView(nullptr) == nullptr; },
         "GalgameController cannot create collection view without a Canvas."},
        {[] { return Factory::EnsureOpeningAnimationView(nullptr) == nullptr; },
         "GalgameController cannot create opening animation without a Canvas."},
    };
    for (const Case& c : cases) {
        // The comparison below expects a list of exactly one error. Without clearing, the second
        // case would still hold the first one's message.
        scene.log.Clear();
        EXPECT_TRUE(c.returnsNone()) << c.error;
        EXPECT_EQ(scene.log.Messages(LogLevel::Error), std::vector<std::string>{c.error});
    }
    // A failed call must not leave a half-built node at the root of the world.
    EXPECT_TRUE(scene.world.SceneRoots().empty());
}

TEST(GalgameRuntimeUiFactoryTest, ViewsAlreadyInTheSceneAreReturnedEvenWhenSwitchedOff) {
    TestSupport::ViewTestScene scene;
    Engine::Node* hidden = Engine::Node::Create("MyHotspots", scene.Canvas());
    hidden->SetActive(false);
    auto* hotspots = hidden->AddComponent<GalgameHotspotView>();
    // These two hang one level deeper, below the switched-off node, so the search has to pass
    // through inactive parents as well.
    auto* collection = Engine::Node::Create("Shelf", hidden)->AddComponent<GalgameCollectionView>();
    auto* opening = Engine::Node::Create("Intro", hidden)->AddComponent<GalgameOpeningAnimationView>();

    EXPECT_EQ(Factory::EnsureHotspotView(nullptr), hotspots);
    EXPECT_EQ(Factory::EnsureCollectionView(nullptr), collection);
    EXPECT_EQ(Factory::EnsureOpeningAnimationView(nullptr), opening);
    // Built views go on the canvas, so a count above one would mean that a view was made although
    // one existed.
    EXPECT_EQ(scene.Canvas()->ChildCount(), 1u);

    // The one the caller holds wins over the scene's.
    auto* own = Engine::Node::Create("Own")->AddComponent<GalgameHotspotView>();
    EXPECT_EQ(Factory::EnsureHotspotView(own), own);
}

TEST(GalgameRuntimeUiFactoryTest, BuiltViewsSitOnTheCanvasWithTheirNamesAndStates) {
    TestSupport::ViewTestScene scene;
    // An earlier sibling gives the last-child checks below something to be placed after.
    Engine::Node::Create("Dialogue", scene.Canvas());

    GalgameHotspotView* hotspots = Factory::EnsureHotspotView(nullptr);
    ASSERT_NE(hotspots, nullptr);
    Engine::Node& hotspotNode = hotspots->GetNode();
    EXPECT_EQ(hotspotNode.Name(), "Hotspots");
    EXPECT_EQ(hotspotNode.Parent(), scene.Canvas());
    EXPECT_FALSE(hotspotNode.ActiveSelf());
    EXPECT_EQ(hotspots->hotspotRoot.Get(), &hotspotNode);
    // The hotspot layer spans the whole canvas but has no image of its own, unlike the other two
    // views.
    EXPECT_EQ(hotspotNode.GetComponent<Engine::Image>(), nullptr);
    EXPECT_TRUE(CoversCanvas(hotspotNode));

    GalgameCollectionView* collection = Factory::EnsureCollectionView(nullptr);
    ASSERT_NE(collection, nullptr);
    EXPECT_EQ(collection->GetNode().Name(), "CollectionPanel");
    // The collection panel is the only one of the three that starts switched on.
    EXPECT_TRUE(collection->GetNode().ActiveSelf());
    EXPECT_NE(collection->GetNode().GetComponent<Engine::Image>(), nullptr);
    // Later siblings lie above earlier ones, so being the last child puts the panel on top of what
    // is already there.
    EXPECT_EQ(scene.Canvas()->Child(scene.Canvas()->ChildCount() - 1), &collection->GetNode());

    GalgameOpeningAnimationView* opening = Factory::EnsureOpeningAnimationView(nullptr);
    ASSERT_NE(opening, nullptr);
    Engine::Node& openingNode = opening->GetNode();
    EXPECT_EQ(openingNode.Name(), "OpeningAnimation");
    EXPECT_FALSE(openingNode.ActiveSelf());
    EXPECT_FALSE(opening->IsActiveAndEnabled());
    EXPECT_NE(openingNode.GetComponent<Engine::Image>(), nullptr);
    EXPECT_NE(openingNode.GetComponent<Engine::CanvasGroup>(), nullptr);
    EXPECT_EQ(scene.Canvas()->Child(scene.Canvas()->ChildCount() - 1), &openingNode);
    EXPECT_TRUE(CoversCanvas(openingNode));

    // Asked again, each comes back instead of a second one.
    EXPECT_EQ(Factory::EnsureHotspotView(nullptr), hotspots);
    EXPECT_EQ(Factory::EnsureCollectionView(nullptr), collection);
    EXPECT_EQ(Factory::EnsureOpeningAnimationView(nullptr), opening);
    // Four children: the Dialogue node and one node for each of the three views.
    EXPECT_EQ(scene.Canvas()->ChildCount(), 4u);
}

TEST(GalgameRuntimeUiFactoryTest, BuiltSaveScreenHasItsTitleHintCloseButtonAndFiveTiltedCards) {
    TestSupport::ViewTestScene scene;
    // The picture has to exist before the view is built, since the sprite is checked without any
    // further call to load it.
    scene.WritePicture("Galgame/UI/save_screen", 1920, 1080);

    GalgameSaveLoadView* view = Factory::EnsureSaveLoadView(nullptr, nullptr);
    ASSERT_NE(view, nullptr);
    Engine::Node& panel = view->GetNode();
    EXPECT_EQ(panel.Name(), "SaveLoadPanel");
    EXPECT_EQ(panel.Parent(), scene.Canvas());
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(view->root.Get(), &panel);
    EXPECT_EQ(view->backgroundResourcePath, "Galgame/UI/save_screen");
    ASSERT_EQ(view->backgroundImage.Get(), panel.GetComponent<Engine::Image>());
    ASSERT_NE(view->backgroundImage->sprite, nullptr);
    EXPECT_EQ(view->backgroundImage->sprite->Width(), 1920);
    // The page itself has to be a raycast target, or clicks between the cards would reach whatever
    // lies below.
    EXPECT_TRUE(view->backgroundImage->raycastTarget);

    std::vector<std::string> children;
    for (Engine::Node* child : panel.Children()) children.push_back(child->Name());
    EXPECT_EQ(children, (std::vector<std::string>{"Title", "Hint", "Close", "SaveSlotLayout"}));

    struct PageText {
        Engine::Text* text;
        const char* name;
        float fontSize;
        Engine::FontStyle style;
        Engine::Vector2 size;
        Engine::Vector2 position;
        Engine::Color color;
    };
    // Positions count from the top centre, where both anchor and pivot sit. The title starts 66
    // below the top and is 72 high, so it ends at 138; the hint's box starts at 126. The boxes
    // overlap by 12, but the text is centred in each, at 102 and 150.
    const PageText texts[] = {
        {view->titleText.Get(),
         "Title",
         46,
         Engine::FontStyle::Bold,
         {520, 72},
         {0, -66},
         {0.52f, 0.28f, 0.18f, 1}},
        {view->hintText.Get(),
         "Hint",
         24,
         Engine::FontStyle::Normal,
         {760, 48},
         {0, -126},
         {0.42f, 0.24f, 0.17f, 0.9f}},
    };
    for (const PageText& expected : texts) {
        // Stops the test here, because the lines below dereference the text. The name in each
        // message tells which row failed.
        ASSERT_NE(expected.text, nullptr) << expected.name;
        const auto& rect = expected.text->GetNode().Transform();
        EXPECT_EQ(expected.text->GetNode().Name(), expected.name);
        EXPECT_EQ(expected.text->fontSize, expected.fontSize) << expected.name;
        EXPECT_EQ(expected.text->fontStyle, expected.style) << expected.name;
        EXPECT_EQ(expected.text->alignment, Engine::TextAnchor::MiddleCenter) << expected.name;
        EXPECT_EQ(expected.text->color, expected.color) << expected.name;
        EXPECT_FALSE(expected.text->raycastTarget) << expected.name;
        EXPECT_EQ(rect.AnchorMin(), Engine::Vector2(0.5f, 1)) << expected.name;
        EXPECT_EQ(rect.Pivot(), Engine::Vector2(0.5f, 1)) << expected.name;
        EXPECT_EQ(rect.SizeDelta(), expected.size) << expected.name;
        EXPECT_EQ(rect.AnchoredPosition(), expected.position) << expected.name;
    }

    Engine::Node& close = view->closeButton->GetNode();
    EXPECT_EQ(close.Name(), "Close");
    EXPECT_EQ(close.Transform().AnchorMin(), Engine::Vector2(1, 1));
    EXPECT_EQ(close.Transform().SizeDelta(), Engine::Vector2(140, 52));
    // The anchor is the top right corner, so both offsets are negative to move the button into the
    // page.
    EXPECT_EQ(close.Transform().AnchoredPosition(), Engine::Vector2(-60, -58));
    EXPECT_EQ(close.GetComponent<Engine::Image>()->color, Engine::Color(1, 0.96f, 0.88f, 0.88f));
    EXPECT_EQ(close.Find("Label")->GetComponent<Engine::Text>()->text, "关闭");

    // Three cards above and two below, each row climbing to the right. The upper one rises 65 over
    // 785, about 4.7 degrees, which goes with the tilt of 5 on each card.
    const Engine::Vector2 positions[] = {{-425, 185}, {-40, 220}, {360, 250}, {-405, -75}, {25, -25}};
    const float widths[] = {300, 310, 320, 310, 330};
    // The loop indexes all three lists up to 4, so a wrong size has to end the test before it.
    ASSERT_EQ(view->slotButtons.size(), 5u);
    ASSERT_EQ(view->slotTexts.size(), 5u);
    ASSERT_EQ(view->slotThumbnailImages.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        Engine::Node& card = view->slotButtons[i]->GetNode();
        const auto& rect = card.Transform();
        // Names and labels count from one while the lists count from zero: index 0 is SaveSlot1.
        EXPECT_EQ(card.Name(), "SaveSlot" + std::to_string(i + 1));
        EXPECT_EQ(card.Parent()->Name(), "SaveSlotLayout");
        EXPECT_EQ(rect.AnchoredPosition(), positions[i]) << i;
        EXPECT_EQ(rect.SizeDelta(), Engine::Vector2(widths[i], 150)) << i;
        EXPECT_EQ(rect.Rotation(), 5) << i;
        EXPECT_EQ(card.GetComponent<Engine::Image>()->color, Engine::Color(1, 0.92f, 0.78f, 0.08f)) << i;

        // The label first, then the thumbnail above it; the label restyled by binding.
        ASSERT_EQ(card.ChildCount(), 2u);
        Engine::Text& label = *view->slotTexts[i];
        EXPECT_EQ(&label.GetNode(), card.Child(0));
        EXPECT_EQ(&view->slotThumbnailImages[i]->GetNode(), card.Child(1));
        EXPECT_EQ(card.Child(1)->Name(), "Thumbnail");
        EXPECT_EQ(label.fontSize, 14) << i;
        // The offsets are insets from the card's edges: 8 at the left and right, 2 at the bottom
        // and 10 at the top. On the first card, 300 by 150, that leaves 284 by 138 for the text.
        EXPECT_EQ(label.GetNode().Transform().OffsetMin(), Engine::Vector2(8, 2)) << i;
        EXPECT_EQ(label.GetNode().Transform().OffsetMax(), Engine::Vector2(-8, -10)) << i;
        EXPECT_EQ(label.color, Engine::Color(0.36f, 0.2f, 0.14f, 1)) << i;
        EXPECT_EQ(label.text, "存档 " + std::to_string(i + 1) + "\n空存档");
        // Clicks on the thumbnail have to fall through to the card's button.
        EXPECT_FALSE(view->slotThumbnailImages[i]->raycastTarget) << i;
        EXPECT_TRUE(view->slotThumbnailImages[i]->preserveAspect) << i;
    }
}

TEST(GalgameRuntimeUiFactoryTest,
     OpenSaveScreenSwallowsClicksMeantForTheStoryBelowAndReloadsAMissingPicture) {
    TestSupport::ViewTestScene scene;
    // Below the screen, a button the story would react to.
    Engine::Node* below = Engine::Node::Create("Advance", scene.Canvas());
    // The button fills the canvas, so the point clicked later is sure to lie on it.
    below->Transform().Stretch();
    below->AddComponent<Engine::Image>();
    int advances = 0;
    below->AddComponent<Engine::Button>()->onClick.AddListener([&] { ++advances; });

    // Built after the Advance button, the screen comes later on the canvas and so lies above it.
    GalgameSaveLoadView* view = Factory::EnsureSaveLoadView(nullptr, nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->backgroundImage->sprite, nullptr);  // no picture yet: a plain white page
    EXPECT_EQ(view->backgroundImage->color, Engine::Color(1, 1, 1, 1));

    view->OpenLoad();
    scene.Events().PointerDown({960, 120});  // empty space at the bottom of the page
    scene.Events().PointerUp({960, 120});
    EXPECT_EQ(advances, 0);
    // The same click is repeated with the screen hidden. It now reaches the button, which shows
    // that the screen and not a missed position held it back before.
    view->Hide();
    scene.Events().PointerDown({960, 120});
    scene.Events().PointerUp({960, 120});
    EXPECT_EQ(advances, 1);

    // The picture appears only after the view was built without one. Binding again picks it up,
    // even with no controller, and the width of 960 shows that it is this file.
    scene.WritePicture("Galgame/UI/save_screen", 960, 540);
    view->Bind(nullptr);
    ASSERT_NE(view->backgroundImage->sprite, nullptr);
    EXPECT_EQ(view->backgroundImage->sprite->Width(), 960);
}

}  // namespace
