/*
 * Drives the save and load page the way a player does: slot files are written into a fresh folder,
 * the page is opened in load or save mode, a card is clicked, and the labels, button states,
 * thumbnails and slots recorded by the story are read back. Slot files have to exist before the
 * page opens for their cards to show as occupied. Most tests share a fixture whose page comes from
 * the factory, while one assembles a page by hand to check how cards are found and completed.
 * Slots count from 0, but card nodes and labels count from 1, so slot 2 is "SaveSlot3" and "存档 3".
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Platform/DataDirectory.h"
#include "Engine/Platform/LocalClock.h"
#include "Engine/Scene/Node.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutPass.h"
#include "Engine/UI/Text.h"
#include "Galgame/Runtime/UI/GalgameRuntimeUiFactory.h"
#include "Galgame/Runtime/UI/GalgameSaveLoadView.h"
#include "Galgame/Runtime/UI/SlotFileStory.h"
#include "Galgame/Runtime/UI/ViewTestScene.h"
#include "Support/TempFolder.h"

using namespace GalgameFramework;

namespace {

// Expected on a thumbnail that has no sprite; one that shows a picture is expected at FullColour
// instead.
constexpr Engine::Color FaintTint{1, 0.96f, 0.86f, 0.16f};
constexpr Engine::Color FullColour{1, 1, 1, 1};
// The fixture's clock reading as a card prints it, with every part padded to two digits: {2025, 3,
// 7, 21, 5, 9} becomes "2025-03-07 21:05:09". Change the two together.
constexpr const char* SaveTime = "2025-03-07 21:05:09";

// The save and load screen as the story screen builds it, bound to a story over real slot files in a fresh
// data folder.
class GalgameSaveLoadViewTest : public ::testing::Test {
protected:
    // The page comes back already bound to the story and hidden. A failed assertion here keeps the
    // test body from running, so tests may use the view without checking it for null.
    void SetUp() override {
        view = GalgameRuntimeUiFactory::EnsureSaveLoadView(nullptr, &story);
        ASSERT_NE(view, nullptr);
        story.screen = view;
    }

    // Takes the number from the node name, one more than the slot: Card(3) is the card of slot 2.
    // The card has to exist, because the result of Find is dereferenced.
    Engine::Node& Card(int number) const {
        return *scene.Canvas()->Find("SaveLoadPanel/SaveSlotLayout/SaveSlot" + std::to_string(number));
    }
    // Like the two accessors below, takes the slot index from 0. A page with too few cards makes
    // at() throw, which fails the test instead of reading past the list.
    std::string Label(int slot) const { return view->slotTexts.at(slot)->text; }
    bool Clickable(int slot) const { return view->slotButtons.at(slot)->interactable; }
    const Engine::Image& Thumbnail(int slot) const { return *view->slotThumbnailImages.at(slot); }
    // File names carry the slot index, not the card number: a save through Card(2) is looked for
    // in galgame_save_slot_1.json.
    bool SlotFileExists(int slot) const {
        return std::filesystem::exists(data.Path() / ("galgame_save_slot_" + std::to_string(slot) + ".json"));
    }

    // The key is the bare picture name: "rain" stands for the picture written at
    // "Galgame/CG/rain". An empty key gives a save that is valid but has no thumbnail.
    static GalgameSaveData RecordWithCg(std::string cgKey) {
        GalgameSaveData record;
        record.scriptResourcePath = "Galgame/Scripts/demo";
        record.cgKey = std::move(cgKey);
        return record;
    }

    // Declaration order matters from here on: members are built top to bottom and destroyed in
    // reverse. The data folder must precede the directory override that takes its path, and the
    // clock must precede the scope that makes it current.
    TestSupport::ViewTestScene scene;
    TestSupport::TempFolder data;
    Engine::ScopedDataDirectory dataDirectory{data.Path()};
    Engine::FixedLocalClock clock{{2025, 3, 7, 21, 5, 9}};
    Engine::ScopedCurrent<const Engine::LocalClock> scopedClock{clock};
    TestSupport::SlotFileStory story;
    // Not owned here; the page is a component in the scene's node tree.
    GalgameSaveLoadView* view = nullptr;
};

TEST_F(GalgameSaveLoadViewTest, LoadModeOffersOnlyOccupiedSlotsAndLoadsTheClickedOne) {
    scene.WritePicture("Galgame/CG/rain", 640, 360);
    story.WriteSlot(0, RecordWithCg("rain"));
    story.WriteSlot(2, RecordWithCg(""));  // nothing to show as a thumbnail

    // Opened only now, after the picture and both slot files are in place.
    view->OpenLoad();
    EXPECT_TRUE(view->IsShown());
    EXPECT_FALSE(view->IsSaveMode());
    EXPECT_EQ(view->titleText->text, "读取进度");
    EXPECT_EQ(view->hintText->text, "选择已有栏位继续剧情");

    // Three lines per card: number, time or "空存档", and what a click does. Slot 0 is occupied, so
    // it reads as card 1 with a time and an offer to load.
    EXPECT_EQ(Label(0), std::string("存档 1\n") + SaveTime + "\n点击读取");
    EXPECT_EQ(Label(1), "存档 2\n空存档\n不可读取");
    EXPECT_EQ(Label(2), std::string("存档 3\n") + SaveTime + "\n点击读取");
    EXPECT_EQ(Label(4), "存档 5\n空存档\n不可读取");
    // The line count and truncation flag come from the layout, so a pass has to run after the
    // labels were written.
    Engine::LayoutPass::Run(scene.World());
    EXPECT_EQ(view->slotTexts.at(4)->Layout().lines.size(), 3u) << "every line of a card shows";
    EXPECT_FALSE(view->slotTexts.at(4)->Layout().truncated);
    // Gathered into one vector so that a failure prints the state of all five cards together.
    const std::vector<bool> clickable{Clickable(0), Clickable(1), Clickable(2), Clickable(3), Clickable(4)};
    EXPECT_EQ(clickable, (std::vector<bool>{true, false, true, false, false}));

    // Fatal on null, because the next line reads the sprite's width. That width, 640, ties the
    // thumbnail to the picture written above.
    ASSERT_NE(Thumbnail(0).sprite, nullptr);
    EXPECT_EQ(Thumbnail(0).sprite->Width(), 640);
    EXPECT_EQ(Thumbnail(0).color, FullColour);
    EXPECT_TRUE(Thumbnail(0).preserveAspect);
    EXPECT_EQ(Thumbnail(2).sprite, nullptr);
    EXPECT_EQ(Thumbnail(2).color, FaintTint);

    // An empty card takes no click; an occupied one closes the page and loads its slot.
    scene.Click(Card(2));
    EXPECT_TRUE(view->IsShown());
    // Card 3 is slot 2, which is the index the story must receive.
    scene.Click(Card(3));
    EXPECT_FALSE(view->IsShown());
    EXPECT_EQ(story.loadedSlots, std::vector<std::int32_t>{2});
}

TEST_F(GalgameSaveLoadViewTest, SaveModeWritesTheClickedSlotAndStaysOpenShowingTheNewSave) {
    scene.WritePicture("Galgame/CG/rain", 320, 180);
    story.WriteSlot(0, RecordWithCg(""));
    // This is the record a save click writes. Slot 0 was given an empty key, so a picture that
    // appears on another card can only have come from here.
    story.current = RecordWithCg("rain");

    view->OpenSave();
    EXPECT_EQ(view->titleText->text, "保存进度");
    EXPECT_EQ(view->hintText->text, "选择一个栏位写入当前剧情进度");
    EXPECT_EQ(Label(0), std::string("存档 1\n") + SaveTime + "\n点击覆盖");
    EXPECT_EQ(Label(1), "存档 2\n空存档\n点击保存");
    // Saving needs no existing file, so empty cards are clickable too, unlike in load mode.
    for (int slot = 0; slot < 5; ++slot) EXPECT_TRUE(Clickable(slot)) << slot;
    EXPECT_EQ(Thumbnail(1).color, FaintTint);

    // Moved on from the fixture's time so that a label showing 09:00:01 proves the card was
    // refreshed after the click, without the page being reopened.
    clock.Set({2025, 3, 8, 9, 0, 1});
    scene.Click(Card(2));
    EXPECT_TRUE(view->IsShown());
    EXPECT_TRUE(SlotFileExists(1));
    EXPECT_EQ(Label(1), "存档 2\n2025-03-08 09:00:01\n点击覆盖");
    // Slot 1 had the faint, empty thumbnail before the click; the new save's key now gives it a
    // sprite.
    ASSERT_NE(Thumbnail(1).sprite, nullptr);
    EXPECT_EQ(Thumbnail(1).color, FullColour);

    // Overwriting the first slot, and binding again first, writes once per click.
    view->Bind(&story);
    view->OpenSave();
    scene.Click(Card(1));
    // Card 2 and then card 1 give {1, 0}. If the second Bind added a listener beside the first
    // one's, the last click would save twice and this would read {1, 0, 0}.
    EXPECT_EQ(story.savedSlots, (std::vector<std::int32_t>{1, 0}));
    EXPECT_EQ(Label(0), "存档 1\n2025-03-08 09:00:01\n点击覆盖");
    EXPECT_TRUE(story.loadedSlots.empty());
}

// The card's state dates from when the page was opened, so a click can reach a slot whose file is
// gone by then. The page must not close on the failed load but redraw the card as empty.
TEST_F(GalgameSaveLoadViewTest, LoadClickOnASaveThatVanishedRefreshesAndStaysOpen) {
    story.WriteSlot(3, RecordWithCg(""));
    view->OpenLoad();
    ASSERT_TRUE(Clickable(3));

    // Deleted without telling the page, so the card of slot 3 still looks occupied when it is
    // clicked.
    std::filesystem::remove(data.Path() / "galgame_save_slot_3.json");
    scene.Click(Card(4));
    EXPECT_TRUE(view->IsShown());
    EXPECT_TRUE(story.loadedSlots.empty());
    EXPECT_EQ(Label(3), "存档 4\n空存档\n不可读取");
    EXPECT_FALSE(Clickable(3));
}

TEST_F(GalgameSaveLoadViewTest, ClosingHidesAndOpeningDrawsThePageOverEverythingElse) {
    EXPECT_FALSE(view->IsShown());  // bound hidden by the factory
    // Created after the page, so it is a later sibling and would be drawn over it. Opening has to
    // move the page to the end of the canvas's children, which the next check reads.
    Engine::Node::Create("DrawnLater", scene.Canvas());

    view->OpenLoad();
    EXPECT_EQ(scene.Canvas()->Child(scene.Canvas()->ChildCount() - 1), &view->GetNode());
    scene.Click(*scene.Canvas()->Find("SaveLoadPanel/Close"));
    EXPECT_FALSE(view->IsShown());
}

TEST_F(GalgameSaveLoadViewTest, WithoutABoundStoryNoCardIsReadableAndClicksDoNothing) {
    // The file exists, so the empty card of slot 0 below is due to the missing story and not to a
    // missing file.
    story.WriteSlot(0, RecordWithCg(""));
    view->Bind(nullptr);

    view->OpenLoad();
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_FALSE(Clickable(slot)) << slot;
        EXPECT_EQ(Label(slot), "存档 " + std::to_string(slot + 1) + "\n空存档\n不可读取");
    }

    // Save mode keeps the cards clickable even with no story; the click then has nobody to ask, so
    // the page stays open and no file appears.
    view->OpenSave();
    EXPECT_TRUE(Clickable(1));
    EXPECT_EQ(Label(1), "存档 2\n空存档\n点击保存");
    scene.Click(Card(2));
    EXPECT_TRUE(view->IsShown());
    EXPECT_FALSE(SlotFileExists(1));
    EXPECT_TRUE(story.savedSlots.empty());
}

// A story that lives in the object tree, so it can be destroyed while the page stays.
class SceneStory : public Engine::Component, public TestSupport::SlotFileStory {};

// The page must notice that its story is gone: Controller turns null, and both a save click and a
// later opening treat the page as unbound.
TEST_F(GalgameSaveLoadViewTest, AStoryDestroyedAfterBindingIsNoLongerAsked) {
    Engine::Node* holder = Engine::Node::Create("Story");
    auto* sceneStory = holder->AddComponent<SceneStory>();
    view->Bind(sceneStory);
    view->OpenSave();
    EXPECT_EQ(view->Controller(), sceneStory);

    Engine::Destroy(holder);
    // The destruction has to be carried out before Controller is read, so that the page is tested
    // against an object that is really gone.
    scene.World().FlushDestroyed();
    EXPECT_EQ(view->Controller(), nullptr);
    scene.Click(Card(1));  // must not reach the destroyed story
    EXPECT_FALSE(SlotFileExists(0));
    view->OpenLoad();
    EXPECT_FALSE(Clickable(0));
}

// A page authored in a scene: no lists set, cards found by name.
TEST(GalgameSaveLoadViewSceneTest, ScenePageFindsItsCardsByNameAndCompletesTheirVisuals) {
    TestSupport::ViewTestScene scene;
    Engine::Node* page = Engine::Node::Create("Page", scene.Canvas());
    auto addButton = [](const std::string& name, Engine::Node* parent) {
        Engine::Node* node = Engine::Node::Create(name, parent);
        node->AddComponent<Engine::Image>();
        return node->AddComponent<Engine::Button>();
    };
    auto addText = [](const std::string& name, Engine::Node* parent) {
        return Engine::Node::Create(name, parent)->AddComponent<Engine::Text>();
    };
    page->Transform().Stretch();
    Engine::Button* close = addButton("SaveSlotClose", page);  // named like a card, yet the close button
    // Moved away from the spot where the other nodes are left, so that the click at the end meets
    // this button alone.
    close->GetNode().Transform().SetAnchoredPosition({400, 300});
    Engine::Node* group = Engine::Node::Create("Cards", page);
    Engine::Button* first = addButton("SaveSlotA", group);
    Engine::Button* second = addButton("SaveSlotB", group);
    Engine::Node* nested = Engine::Node::Create("Inner", group);
    // The third card sits one level deeper under a switched-off node and must still be found.
    nested->SetActive(false);
    Engine::Button* third = addButton("SaveSlotC", nested);
    // Lacks the "SaveSlot" prefix, so it must not be counted: three cards are expected.
    addButton("Other", page);

    // The first card brings its own thumbnail and a switched-off text before its label.
    Engine::Node* ownThumbnail = Engine::Node::Create("Thumbnail", &first->GetNode());
    // Switched on so that the check below can show Bind turning it off.
    ownThumbnail->AddComponent<Engine::Image>()->raycastTarget = true;
    Engine::Text* hidden = addText("Hidden", &first->GetNode());
    hidden->GetNode().SetActive(false);
    Engine::Text* firstLabel = addText("Caption", &first->GetNode());
    // The second card has a "Thumbnail" node without an image, which cannot serve.
    Engine::Node::Create("Thumbnail", &second->GetNode());

    auto* view = page->AddComponent<GalgameSaveLoadView>();
    // The list of cards stays empty, so Bind has to search by name; knowing the close button is
    // what keeps "SaveSlotClose" out of the result.
    view->closeButton = close;
    view->slotThumbnailImages = {ownThumbnail->GetComponent<Engine::Image>()};  // shorter than the cards
    view->Bind(nullptr);

    ASSERT_EQ(view->slotButtons.size(), 3u);
    EXPECT_EQ(view->slotButtons[0].Get(), first);
    EXPECT_EQ(view->slotButtons[1].Get(), second);
    EXPECT_EQ(view->slotButtons[2].Get(), third);
    // No root was set, so the page's own node serves, and Bind leaves it hidden.
    EXPECT_EQ(view->root.Get(), page);
    EXPECT_FALSE(page->ActiveSelf());

    // A fresh thumbnail list: the first card's own child is found again, the others get an image child.
    ASSERT_EQ(view->slotThumbnailImages.size(), 3u);
    EXPECT_EQ(&view->slotThumbnailImages[0]->GetNode(), ownThumbnail);
    EXPECT_FALSE(view->slotThumbnailImages[0]->raycastTarget);
    EXPECT_EQ(view->slotThumbnailImages[1]->GetNode().Parent(), &second->GetNode());
    EXPECT_EQ(view->slotThumbnailImages[1]->GetNode().Name(), "Thumbnail");
    EXPECT_NE(view->slotThumbnailImages[1]->GetNode().GetSiblingIndex(), 0);  // beside the imageless one
    EXPECT_EQ(view->slotThumbnailImages[2]->GetNode().Parent(), &third->GetNode());
    for (const auto& thumbnail : view->slotThumbnailImages) {
        const auto& rect = thumbnail->GetNode().Transform();
        // The picture takes the card above 34% of its height. On a card of 200 by 100 it runs from
        // x 10 to 190 and from y 34 + 6 = 40 to 100 - 8 = 92.
        EXPECT_EQ(rect.AnchorMin(), Engine::Vector2(0, 0.34f));
        EXPECT_EQ(rect.AnchorMax(), Engine::Vector2(1, 1));
        EXPECT_EQ(rect.OffsetMin(), Engine::Vector2(10, 6));
        EXPECT_EQ(rect.OffsetMax(), Engine::Vector2(-10, -8));
        EXPECT_EQ(thumbnail->color, FaintTint);
    }

    // Labels: the first switched-on text of each card; a card without one has none.
    EXPECT_EQ(view->slotTexts[0].Get(), firstLabel);
    EXPECT_EQ(view->slotTexts[1].Get(), nullptr);
    EXPECT_EQ(firstLabel->fontSize, 14);
    EXPECT_EQ(firstLabel->alignment, Engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(firstLabel->color, Engine::Color(0.36f, 0.2f, 0.14f, 1));
    // The label takes the part below: on the same 200 by 100 card its top right corner is at x
    // 192, y 34 - 10 = 24, clear of the picture that starts at 40.
    EXPECT_EQ(firstLabel->GetNode().Transform().AnchorMax(), Engine::Vector2(1, 0.34f));
    EXPECT_EQ(firstLabel->GetNode().Transform().OffsetMax(), Engine::Vector2(-8, -10));
    EXPECT_EQ(first->GetNode().GetComponent<Engine::Image>()->color, Engine::Color(1, 0.92f, 0.78f, 0.08f));

    view->OpenSave();
    EXPECT_EQ(firstLabel->text, "存档 1\n空存档\n点击保存");
    scene.Click(close->GetNode());
    EXPECT_FALSE(page->ActiveSelf());
}

}  // namespace

namespace {

TEST_F(GalgameSaveLoadViewTest, CardLabelsShrinkToFitInsideTheirCardAndKeepTheirLastLine) {
    // Slot 0 gets a time line and slot 1 stays empty, so both forms of the label are measured.
    story.WriteSlot(0, RecordWithCg(""));
    view->OpenSave();
    Engine::LayoutPass::Run(scene.World());
    for (int slot : {0, 1}) {
        SCOPED_TRACE(slot);
        const Engine::Text& label = *view->slotTexts.at(slot);
        const Engine::TextLayout& layout = label.Layout();
        EXPECT_LE(layout.fontSize, GalgameSaveLoadView::SlotTextFontSize);
        EXPECT_GE(layout.fontSize, GalgameSaveLoadView::SlotTextMinFontSize);
        EXPECT_FALSE(layout.truncated) << "\"点击覆盖\" / \"点击保存\" stays on the card";
        EXPECT_EQ(layout.lines.size(), 3u);
        // The small allowance absorbs floating-point rounding in the measured height.
        EXPECT_LE(layout.size.y, label.GetNode().Transform().Size().y + 0.01f);
    }
}

}  // namespace
