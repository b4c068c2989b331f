/*
 * Drives a GalgameCollectionView with pointer events on a test canvas and checks the nodes,
 * sprites, rectangles, selections and log entries that come out of it. The fixture writes small
 * pictures into a temporary folder and makes a store over that folder the current one, so that
 * resource paths resolve to known files. A test sets the view up with Initialize, hands it the
 * variable state with Refresh and then clicks by position; selections come back through
 * ItemSelected into a list of ids. Destroyed icons stay in the tree until the world steps, so the
 * lookups by name skip nodes waiting to go.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/UI/EventSystem.h"
#include "Galgame/Runtime/Core/GalgameRuntimeState.h"
#include "Galgame/Runtime/UI/GalgameCollectionView.h"
#include "Galgame/Runtime/UI/GalgameFontUtility.h"
#include "Support/MediaFiles.h"
#include "Support/TempFolder.h"
#include "Support/UiTestScene.h"

using namespace Engine;
using namespace GalgameFramework;

namespace {

// An item built with an empty variable name counts as unlocked from the start; one with a name
// stays hidden until that variable is true. The defaults give Item("key") the icon
// Galgame/Items/key and the node name Item_key. Fields that a test assigns afterwards replace what
// the defaults filled in.
GalgameCollectionItem Item(std::string id, std::string variable = "") {
    GalgameCollectionItem item;
    item.id = std::move(id);
    item.variableName = std::move(variable);
    item.ApplyDefaults();
    return item;
}

// Compares with a tolerance because fractions such as 0.42f have no exact binary form. The
// question text, for example, should start at 410 + 260 × 0.42 = 519.2, which an exact comparison
// could miss by a rounding step.
void ExpectRectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.width, expected.width, 1e-3);
    EXPECT_NEAR(actual.height, expected.height, 1e-3);
}

// Returns the live children in sibling order, so one comparison covers stacking order, missing
// nodes and duplicates.
std::vector<std::string> ChildNames(const Node& node) {
    std::vector<std::string> names;
    for (Node* child : node.Children()) {
        if (!child->IsDestroyPending()) names.push_back(child->Name());
    }
    return names;
}

class GalgameCollectionViewTest : public ::testing::Test {
protected:
    // The font cache is static and outlives a fixture. Clearing it both here and in the destructor
    // keeps a font loaded from one test's folder from turning up in another test.
    GalgameCollectionViewTest() {
        GalgameFontUtility::ForgetCachedFontsForTests();
        resources.Write("Galgame/Fonts/dialogue_bold.ttf", "bold");
        // The two pictures have the sizes the tests expect of the panel itself: 71 wide when
        // closed, 223 when open, 1056 high in both states.
        resources.Write("Galgame/UI/item_collection_closed.png", TestSupport::PngBytes(71, 1056));
        resources.Write("Galgame/UI/item_collection_open.png", TestSupport::PngBytes(223, 1056));
        for (const char* name : {"key", "letter", "ring", "photo", "ticket"}) {
            resources.Write(std::string("Galgame/Items/") + name + ".png", TestSupport::PngBytes(64, 64));
        }
        panel = Node::Create("CollectionPanel", scene.canvas);
        panel->AddComponent<Image>();
        view = panel->AddComponent<GalgameCollectionView>();
        // Bound once, before any Initialize, and still in force after repeated set-ups. A
        // selection reported twice would show as a repeated id in the list.
        view->ItemSelected.AddListener(
            [this](const GalgameCollectionItem& item) { selected.push_back(item.id); });
    }

    ~GalgameCollectionViewTest() override { GalgameFontUtility::ForgetCachedFontsForTests(); }

    // Takes the config by value, so the defaults go into the view's copy and the caller's config
    // stays as the test wrote it. A test that later takes an item from its own config has to apply
    // the defaults itself.
    void Initialize(GalgameCollectionConfig config) {
        config.WithDefaults();
        view->Initialize(std::make_shared<const GalgameCollectionConfig>(std::move(config)));
    }

    // Sends the press and release to the node's centre, not to the node, so whatever lies on top
    // at that point gets the click. Tests rely on this to show which of several overlapping nodes
    // takes a hit.
    void Click(const Node& node) {
        const Vector2 at = node.Transform().WorldCenter();
        events.PointerDown(at);
        events.PointerUp(at);
    }
    void ClickAt(Vector2 at) {
        events.PointerDown(at);
        events.PointerUp(at);
    }

    // A toggle button the scene made itself, red so its look can be told apart.
    Node* SceneToggleButton() {
        // The name is what lets the panel's set-up take this button over instead of making its
        // own.
        Image* image = TestSupport::UiTestScene::ImageBox("ToggleButton", panel, {0, 0, 10, 10});
        image->color = {1, 0, 0, 1};
        image->GetNode().AddComponent<Button>();
        return &image->GetNode();
    }

    // The live icon of that name (those of earlier refreshes wait for the end of the frame to go).
    Node* Icon(const std::string& name) const {
        // Gives null both when there is no Items node and when the icon is only waiting to be
        // destroyed, so a null result means that the item is no longer shown.
        Node* items = panel->Find("Items");
        if (items == nullptr) return nullptr;
        for (Node* icon : items->Children()) {
            if (icon->Name() == "Item_" + name && !icon->IsDestroyPending()) return icon;
        }
        return nullptr;
    }

    // Declaration order matters here: the store needs the folder's path, the scoped current store
    // needs the store, and the event system needs the scene's world. Destruction runs the other
    // way round, so each is gone before the thing it refers to.
    TestSupport::TempFolder resources;
    ResourceStore store{{resources.Path()}};
    ScopedCurrent<ResourceStore> scopedStore{store};
    LogCapture log;
    TestSupport::UiTestScene scene;
    EventSystem events{&scene.world};
    Node* panel = nullptr;
    GalgameCollectionView* view = nullptr;
    std::shared_ptr<GalgameRuntimeState> state = std::make_shared<GalgameRuntimeState>();
    std::vector<std::string> selected;
};

}  // namespace

// Both cases run on the same view, so the open case also tests setting up a panel that already has
// its child nodes.
TEST_F(GalgameCollectionViewTest, InitializePlacesThePanelClosedOrOpenWithItsPicture) {
    struct Case {
        bool startOpen;
        float width;
        const char* picture;
    };
    for (const Case& c :
         {Case{false, 71, "item_collection_closed"}, Case{true, 223, "item_collection_open"}}) {
        SCOPED_TRACE(c.startOpen);
        GalgameCollectionConfig config;
        config.startOpen = c.startOpen;
        config.panelOffsetX = -40;
        config.panelOffsetY = 12;
        Initialize(config);

        const auto& transform = panel->Transform();
        EXPECT_EQ(transform.AnchorMin(), (Vector2{1, 0.5f}));
        EXPECT_EQ(transform.AnchorMax(), (Vector2{1, 0.5f}));
        EXPECT_EQ(transform.Pivot(), (Vector2{1, 0.5f}));
        // On the 1920 × 1080 canvas the closed panel starts at x = 1920 − 40 − 71 = 1809 and the
        // open one at 1657. Both start at y = 540 + 12 − 528 = 24, as the offset shifts the middle
        // and not the lower edge.
        EXPECT_EQ(transform.Size(), (Vector2{c.width, 1056}));
        // The right-middle point stands 40 in from the canvas's right edge and 12 above its middle.
        EXPECT_EQ(transform.WorldBounds(), (Rect{1920 - 40 - c.width, 540 + 12 - 528, c.width, 1056}));
        auto* image = panel->GetComponent<Image>();
        ASSERT_NE(image->sprite, nullptr);
        EXPECT_EQ(image->sprite->name, c.picture);
        EXPECT_EQ(image->color, (Color{1, 1, 1, 1}));
        EXPECT_TRUE(image->raycastTarget);
        EXPECT_FALSE(image->preserveAspect);
        EXPECT_EQ(view->IsOpen(), c.startOpen);

        Node* toggle = panel->Find("ToggleButton");
        ASSERT_NE(toggle, nullptr);
        // Centred 35 from the panel's left edge, 70 × 170.
        EXPECT_EQ(toggle->Transform().WorldBounds(),
                  (Rect{1920 - 40 - c.width + 35 - 35, 552 - 85, 70, 170}));
        // The button is all but invisible and has no transition, so the panel picture shows
        // through it unchanged whatever state the button is in.
        EXPECT_EQ(toggle->GetComponent<Image>()->color, (Color{1, 1, 1, 0.001f}));
        EXPECT_EQ(toggle->GetComponent<Button>()->transition, SelectableTransition::None);

        Node* items = panel->Find("Items");
        ASSERT_NE(items, nullptr);
        EXPECT_EQ(items->Transform().Size(), (Vector2{c.width, 1056}));
        EXPECT_EQ(items->Transform().WorldBounds(), transform.WorldBounds());
    }
    // The second set-up reused the nodes of the first.
    EXPECT_EQ(ChildNames(*panel), (std::vector<std::string>{"ToggleButton", "Items"}));
    EXPECT_TRUE(log.Entries().empty());
}

// A missing panel picture is tolerated without a warning, unlike a missing item icon or detail
// picture, which are both logged.
TEST_F(GalgameCollectionViewTest, MissingPanelPicturesLeaveAPlainWhitePanelSilently) {
    GalgameCollectionConfig config;
    config.closedPanelResourcePath = "Galgame/UI/none";
    Initialize(config);
    EXPECT_EQ(panel->GetComponent<Image>()->sprite, nullptr);
    EXPECT_EQ(panel->GetComponent<Image>()->color, (Color{1, 1, 1, 1}));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(GalgameCollectionViewTest, ToggleShowsUnlockedItemsInConfigOrderAndClosingDestroysThem) {
    GalgameCollectionConfig config;
    // Four items cover the unlock rule: key and photo need no variable, ring gets its variable
    // below, and the variable of letter is never set, so letter must stay out.
    config.items = {Item("key"), Item("letter", "hasLetter"), Item("ring", "hasRing"), Item("photo")};
    config.items[3].displayName = "旧照片";
    config.items[3].iconWidth = 100;
    config.items[3].iconHeight = 60;
    Initialize(config);
    // Values are stored as text, and upper-case TRUE has to count as true.
    state->SetVariable("hasRing", "TRUE");
    view->Refresh(state);
    // Refreshing a closed panel only remembers the state: the icon holder stays inactive and no
    // icon is made.
    EXPECT_FALSE(panel->Find("Items")->ActiveSelf());
    EXPECT_TRUE(view->itemObjects.empty());

    // No Refresh follows this click, so opening has to build the icons from the state handed over
    // earlier.
    Click(*panel->Find("ToggleButton"));
    ASSERT_TRUE(view->IsOpen());
    EXPECT_EQ(panel->Transform().Size(), (Vector2{223, 1056}));
    EXPECT_EQ(panel->GetComponent<Image>()->sprite->name, "item_collection_open");
    EXPECT_TRUE(panel->Find("Items")->ActiveSelf());
    EXPECT_EQ(ChildNames(*panel->Find("Items")),
              (std::vector<std::string>{"Item_key", "Item_ring", "Item_旧照片"}));

    // Slots 0, 1, 2 of the open panel (left edge at x 1697, top at y 1068): centres 136 in, 142 apart.
    const float left = 1920 - 223, top = 540 + 528;
    // Slots are counted over unlocked items, so ring takes slot 1 although it stands third in the
    // config. For key in slot 0 the lower left corner is x = 1697 + 136 − 41 = 1792 and y = 1068 −
    // 142 − 41 = 885.
    EXPECT_EQ(Icon("key")->Transform().WorldBounds(), (Rect{left + 136 - 41, top - 142 - 41, 82, 82}));
    EXPECT_EQ(Icon("ring")->Transform().WorldBounds(), (Rect{left + 136 - 41, top - 284 - 41, 82, 82}));
    // An item's own icon size changes the rectangle around the slot's centre but not the centre
    // itself: half of 100 × 60 is taken off on each side.
    EXPECT_EQ(Icon("旧照片")->Transform().WorldBounds(), (Rect{left + 136 - 50, top - 426 - 30, 100, 60}));
    auto* icon = Icon("key")->GetComponent<Image>();
    EXPECT_EQ(icon->sprite->name, "key");
    EXPECT_TRUE(icon->preserveAspect);
    EXPECT_TRUE(icon->raycastTarget);
    EXPECT_EQ(Icon("key")->GetComponent<Button>()->transition, SelectableTransition::None);

    Click(*panel->Find("ToggleButton"));
    EXPECT_FALSE(view->IsOpen());
    EXPECT_EQ(panel->Transform().Size(), (Vector2{71, 1056}));
    EXPECT_FALSE(panel->Find("Items")->ActiveSelf());
    // Closing only marks the icons for destruction. The lookup already ignores them, while the
    // child count reaches zero only after the world has stepped.
    EXPECT_EQ(Icon("key"), nullptr);
    scene.world.Step(1.0 / 60);
    EXPECT_EQ(panel->Find("Items")->ChildCount(), 0u);
}

// The limit counts slots and not pictures: key, lost and ring use up all three, so photo and
// ticket are dropped even though lost shows nothing.
TEST_F(GalgameCollectionViewTest, IconsStopAtMaxVisibleItemsAndAMissingIconLeavesItsSlotEmpty) {
    GalgameCollectionConfig config;
    config.startOpen = true;
    config.maxVisibleItems = 3;
    config.items = {Item("key"), Item("lost"), Item("ring"), Item("photo"), Item("ticket")};
    // The spaces and the extension are removed before loading, which is why the warning below
    // names the path without them.
    config.items[1].iconResourcePath = " Galgame/Items/lost.png ";
    Initialize(config);

    // Each Refresh rebuilds the icons and tries the missing picture again, so the warnings grow by
    // one per pass while the live icons stay at two.
    for (int refresh = 1; refresh <= 2; ++refresh) {
        view->Refresh(state);
        EXPECT_EQ(ChildNames(*panel->Find("Items")), (std::vector<std::string>{"Item_key", "Item_ring"}));
        EXPECT_EQ(log.Messages(LogLevel::Warning),
                  std::vector<std::string>(refresh,
                                           "Missing collection item icon at Resources/Galgame/Items/lost."));
    }
    // "ring" keeps slot 2: the third centre from the top.
    ASSERT_NE(Icon("ring"), nullptr);
    EXPECT_EQ(Icon("ring")->Transform().WorldCenter().y, 540 + 528 - 142 * 3);
    // Only icons really made are kept in this list; the empty slot leaves no entry.
    EXPECT_EQ(view->itemObjects.size(), 2u);
}

// An item without a confirm text is selected by the click itself. With one, the click only opens
// the question, and the selection waits for the yes button.
TEST_F(GalgameCollectionViewTest, AClickSelectsAtOnceOrAfterYesAndTheQuestionBackdropSwallowsClicks) {
    GalgameCollectionConfig config;
    config.startOpen = true;
    config.items = {Item("key"), Item("ring")};
    config.items[1].clickConfirmText = "要把戒指交给她吗？";
    Initialize(config);
    view->Refresh(state);

    Click(*Icon("key"));
    EXPECT_EQ(selected, std::vector<std::string>{"key"});

    Click(*Icon("ring"));
    EXPECT_EQ(selected, std::vector<std::string>{"key"});
    Node* confirm = scene.canvas->Find("CollectionConfirm");
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(confirm->ActiveSelf());
    EXPECT_EQ(view->PendingConfirmItem()->id, "ring");
    // The question hangs from the canvas and not from the panel, and being the last child puts it
    // above its siblings for drawing and for clicks.
    EXPECT_EQ(scene.canvas->Child(scene.canvas->ChildCount() - 1), confirm);
    EXPECT_EQ(confirm->GetComponent<Image>()->color, (Color{0, 0, 0, 0.28f}));
    EXPECT_EQ(confirm->Transform().WorldBounds(), (Rect{0, 0, 1920, 1080}));
    Node* question = confirm->Find("ConfirmPanel");
    // The question spans x 620 to 1300 and y 410 to 670; the text and button rectangles below are
    // worked out from these edges.
    EXPECT_EQ(question->Transform().WorldBounds(), (Rect{960 - 340, 540 - 130, 680, 260}));
    EXPECT_EQ(question->GetComponent<Image>()->color, (Color{0.08f, 0.08f, 0.08f, 0.82f}));
    auto* text = question->Find("ConfirmText")->GetComponent<Text>();
    EXPECT_EQ(text->text, "要把戒指交给她吗？");
    EXPECT_EQ(text->fontSize, 32);
    ASSERT_NE(text->font, nullptr);
    EXPECT_EQ(text->font->resourcePath, "Galgame/Fonts/dialogue_bold");
    EXPECT_EQ(text->lineSpacing, 1.15f);
    EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
    // The text lets hits through to the panel behind it.
    EXPECT_FALSE(text->raycastTarget);
    // Anchored to the upper 58 % of the panel, 32 in from the sides and 24 below the top.
    ExpectRectNear(text->GetNode().Transform().WorldBounds(),
                   {620 + 32, 410 + 260 * 0.42f, 616, 260 * 0.58f - 24});
    Node* yes = question->Find("ConfirmYes");
    Node* no = question->Find("ConfirmNo");
    // The buttons cover y 437 to 495 and so end below the text, which starts at about 519. Yes
    // covers x 700 to 920 and No x 1000 to 1220, leaving 80 between them.
    EXPECT_EQ(yes->Transform().WorldBounds(), (Rect{960 - 150 - 110, 540 - 74 - 29, 220, 58}));
    EXPECT_EQ(no->Transform().WorldBounds(), (Rect{960 + 150 - 110, 540 - 74 - 29, 220, 58}));
    // No "Galgame/UI/choice_button" picture: plain, slightly transparent buttons.
    EXPECT_EQ(yes->GetComponent<Image>()->sprite, nullptr);
    EXPECT_EQ(yes->GetComponent<Image>()->color, (Color{1, 1, 1, 0.86f}));
    auto* yesCaption = yes->Find("Text")->GetComponent<Text>();
    EXPECT_EQ(yesCaption->text, "是");
    EXPECT_EQ(yesCaption->fontSize, 26);
    EXPECT_EQ(yesCaption->font, text->font);
    EXPECT_EQ(yesCaption->lineSpacing, 1.1f);
    EXPECT_EQ(yesCaption->color, (Color{0.08f, 0.08f, 0.08f, 1}));
    EXPECT_EQ(no->Find("Text")->GetComponent<Text>()->text, "否");

    // Outside the question panel: the backdrop takes the click, and nothing happens.
    ClickAt({100, 100});
    EXPECT_TRUE(confirm->ActiveSelf());
    ClickAt(question->Transform().WorldCenter());
    EXPECT_TRUE(confirm->ActiveSelf());

    // Refusing hides the question and drops the pending item without reporting a selection.
    Click(*no);
    EXPECT_FALSE(confirm->ActiveSelf());
    EXPECT_EQ(view->PendingConfirmItem(), nullptr);
    EXPECT_EQ(selected, std::vector<std::string>{"key"});

    // The second question reuses the nodes of the first, so the yes pointer fetched earlier is
    // still the right button.
    Click(*Icon("ring"));
    Click(*yes);
    EXPECT_FALSE(confirm->ActiveSelf());
    EXPECT_EQ(selected, (std::vector<std::string>{"key", "ring"}));
}

TEST_F(GalgameCollectionViewTest, QuestionButtonsShowTheChoiceButtonPicture) {
    // Written before the question first opens, so its buttons find the picture. They then turn
    // fully opaque instead of using the 0.86 alpha of the plain look.
    resources.Write("Galgame/UI/choice_button.png", TestSupport::PngBytes(440, 116));
    GalgameCollectionConfig config;
    config.startOpen = true;
    config.items = {Item("ring")};
    config.items[0].clickConfirmText = "确定？";
    Initialize(config);
    view->Refresh(state);
    Click(*Icon("ring"));
    for (const char* name : {"ConfirmYes", "ConfirmNo"}) {
        auto* image =
            scene.canvas->Find(std::string("CollectionConfirm/ConfirmPanel/") + name)->GetComponent<Image>();
        ASSERT_NE(image->sprite, nullptr) << name;
        EXPECT_EQ(image->sprite->name, "choice_button");
        EXPECT_EQ(image->color, (Color{1, 1, 1, 1}));
    }
}

// What the story controller does with a selection, reduced to the panel's side of it.
TEST_F(GalgameCollectionViewTest, AnItemThatHidesItselfDisappearsAndItsDetailStillShows) {
    resources.Write("Galgame/CG/letter_open.png", TestSupport::PngBytes(1600, 900));
    GalgameCollectionConfig config;
    config.startOpen = true;
    config.detailBackdropAlpha = 0.4f;
    config.items = {Item("letter"), Item("key")};
    // The click sets the same variable that hides the item, so selecting the letter removes its
    // own icon.
    config.items[0].hideWhenVariableName = "letterRead";
    config.items[0].clickSetVariableName = "letterRead";
    config.items[0].detailResourcePath = "Galgame/CG/letter_open";
    config.items[0].detailHeight = 600;
    Initialize(config);
    // Refresh destroys the clicked icon while its click is still being handled, and the item
    // reference is used again afterwards, so it has to outlive the icon. The value dereferenced
    // here is not set by the test and comes from a default.
    view->ItemSelected.AddListener([this](const GalgameCollectionItem& item) {
        state->SetVariable(item.clickSetVariableName, *item.clickSetVariableValue);
        view->Refresh(state);
        view->ShowItemDetail(&item);
    });
    view->Refresh(state);

    Click(*Icon("letter"));
    EXPECT_EQ(Icon("letter"), nullptr);
    ASSERT_NE(Icon("key"), nullptr);
    Node* detail = scene.canvas->Find("CollectionItemDetail");
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->ActiveSelf());
    EXPECT_EQ(scene.canvas->Child(scene.canvas->ChildCount() - 1), detail);
    EXPECT_EQ(detail->Transform().WorldBounds(), (Rect{0, 0, 1920, 1080}));
    EXPECT_EQ(detail->GetComponent<Image>()->color, (Color{0, 0, 0, 0.4f}));
    auto* picture = detail->Find("DetailImage")->GetComponent<Image>();
    EXPECT_EQ(picture->sprite->name, "letter_open");
    EXPECT_TRUE(picture->preserveAspect);
    EXPECT_FALSE(picture->raycastTarget);
    // The item's own height, the config's width.
    EXPECT_EQ(picture->GetNode().Transform().WorldBounds(), (Rect{960 - 640, 540 - 300, 1280, 600}));

    // A click on the picture itself closes it: the picture takes no hits, the backdrop does.
    Click(picture->GetNode());
    EXPECT_FALSE(detail->ActiveSelf());
}

TEST_F(GalgameCollectionViewTest, DetailWithoutPictureDoesNothingOrWarnsWithThePathAsWritten) {
    GalgameCollectionConfig config;
    Initialize(config);
    GalgameCollectionItem plain = Item("key");
    // An item without a detail path and a null item both return before any overlay node is made.
    view->ShowItemDetail(&plain);
    view->ShowItemDetail(nullptr);
    EXPECT_EQ(scene.canvas->Find("CollectionItemDetail"), nullptr);

    GalgameCollectionItem missing = Item("photo");
    missing.detailResourcePath = " Galgame/CG/gone.png";
    view->ShowItemDetail(&missing);
    // Unlike the icon warning, this one repeats the path untouched, with its leading space and its
    // extension.
    EXPECT_EQ(
        log.Messages(LogLevel::Warning),
        std::vector<std::string>{"Missing collection detail sprite at Resources/ Galgame/CG/gone.png."});
    ASSERT_NE(scene.canvas->Find("CollectionItemDetail"), nullptr);
    // The overlay has been made but stays inactive, so no empty backdrop covers the canvas.
    EXPECT_FALSE(scene.canvas->Find("CollectionItemDetail")->ActiveSelf());
}

TEST_F(GalgameCollectionViewTest, BringToFrontKeepsPanelDetailAndQuestionAboveAModalBlocker) {
    resources.Write("Galgame/CG/key.png", TestSupport::PngBytes(800, 600));
    GalgameCollectionConfig config;
    config.startOpen = true;
    config.items = {Item("key"), Item("ring")};
    config.items[1].clickConfirmText = "确定？";
    config.items[0].detailResourcePath = "Galgame/CG/key";
    Initialize(config);
    view->Refresh(state);
    Click(*Icon("ring"));
    // The controller shows a detail picture while the question is open: the question stays on top.
    GalgameCollectionItem detailItem = config.items[0];
    // The test's own config never received the defaults, because Initialize filled in a copy.
    detailItem.ApplyDefaults();
    view->ShowItemDetail(&detailItem);

    // Created last, the blocker starts out above everything. BringToFront has to raise the panel,
    // the detail and the question in that order, or their stacking among themselves would change.
    Node::Create("ModalInputBlocker", scene.canvas);
    view->BringToFront();
    EXPECT_EQ(ChildNames(*scene.canvas),
              (std::vector<std::string>{"ModalInputBlocker", "CollectionPanel", "CollectionItemDetail",
                                        "CollectionConfirm"}));
}

TEST_F(GalgameCollectionViewTest, SettingUpAgainBindsEachButtonOnce) {
    // A scene-made toggle button with a listener of its own: the panel's set-up leaves it only the toggle.
    Node* toggle = SceneToggleButton();
    int sceneClicks = 0;
    toggle->GetComponent<Button>()->onClick.AddListener([&sceneClicks] { ++sceneClicks; });
    GalgameCollectionConfig config;
    config.items = {Item("ring")};
    config.items[0].clickConfirmText = "确定？";
    // Set up twice on purpose, with a scene button and a question item, so that the toggle, yes
    // and no buttons all pass through repeated binding.
    Initialize(config);
    Initialize(config);
    view->Refresh(state);
    view->Refresh(state);

    // One click is enough to expose a double binding: two toggles would open the panel and close
    // it again, leaving IsOpen false.
    Click(*toggle);
    EXPECT_EQ(sceneClicks, 0);
    EXPECT_TRUE(view->IsOpen());
    EXPECT_EQ(toggle->GetComponent<Image>()->color, (Color{1, 0, 0, 1}));  // the scene's look stays

    Click(*Icon("ring"));
    Click(*scene.canvas->Find("CollectionConfirm/ConfirmPanel/ConfirmNo"));
    Click(*Icon("ring"));  // asks again: the second set-up of the question added no second "no" or "yes"
    Click(*scene.canvas->Find("CollectionConfirm/ConfirmPanel/ConfirmYes"));
    EXPECT_EQ(selected, std::vector<std::string>{"ring"});
}
