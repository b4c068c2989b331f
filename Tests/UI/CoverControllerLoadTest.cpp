/*
 * Tests the title screen's load panel from save file to scene change. A test writes slot files,
 * opens the panel through the cover and compares the cards' texts, clickability and pictures, or
 * clicks a card. A click on a card with a save leaves its slot in GalgamePendingLoadRequest at
 * once, while the story scene becomes active with the next Step. Since reading that request also
 * empties it, TakePendingSlot gives a slot once per click. Cards are named from one and slots
 * counted from zero, so Card(3) shows slot 2.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "Engine/Core/RecordJson.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Galgame/Runtime/Save/GalgamePendingLoadRequest.h"
#include "Galgame/Runtime/Save/GalgameSaveData.h"
#include "Galgame/Runtime/Save/GalgameSaveService.h"
#include "Galgame/Runtime/UI/GalgameRuntimeUiFactory.h"
#include "Galgame/Runtime/UI/GalgameSaveLoadView.h"
#include "UI/CoverScene.h"

using GalgameFramework::GalgamePendingLoadRequest;
using GalgameFramework::GalgameSaveData;
using GalgameFramework::GalgameSaveLoadView;
using TestSupport::CoverScene;
using UI::CoverController;

namespace {

constexpr Engine::Color FaintTint{1, 0.96f, 0.86f, 0.16f};
constexpr Engine::Color FullColour{1, 1, 1, 1};

GalgameSaveData Record(std::string savedAt) {
    GalgameSaveData record;
    record.scriptResourcePath = "Galgame/Scripts/demo";
    record.savedAt = std::move(savedAt);
    return record;
}

// What TakePendingSlot gives when no load is pending (-1 and -2 are the quick and auto slots).
constexpr std::int32_t NothingPending = -100;

// The slot the title screen left for the story scene, NothingPending when none. Consumes it.
std::int32_t TakePendingSlot() {
    // This starting value is not what comes back when nothing is pending, because slot is used
    // just when a request was consumed. That matters, as -1 is itself a valid slot.
    std::int32_t slot = -1;
    return GalgamePendingLoadRequest::TryConsumeLoadSlot(slot) ? slot : NothingPending;
}

class CoverControllerLoadTest : public ::testing::Test {
protected:
    void WriteSlot(int slot, const GalgameSaveData& record) {
        s.WriteSlotFile(slot, Engine::WriteRecord(record));
    }

    GalgameSaveLoadView& OpenPanel() {
        cover.OpenLoadPanel();
        GalgameSaveLoadView* view = cover.coverLoadView.Get();
        if (view == nullptr) throw std::runtime_error("no load panel");
        return *view;
    }
    Engine::Node& Card(int number) const {
        return s.At("SaveLoadPanel/SaveSlotLayout/SaveSlot" + std::to_string(number));
    }

    // Must be declared before cover: members are initialised in this order, and cover is a
    // reference to what s.AddCover() returns.
    CoverScene s;
    CoverController& cover = s.AddCover();
};

}  // namespace

// The five slots cover the choice of picture and text: slot 0 has both a thumbnail and a CG and
// shows the thumbnail, slot 1 has no file, slot 2 falls back to its CG, slot 3 is malformed, and
// slot 4 has just a background. The two keys resolve to paths under Galgame/CG/ and
// Galgame/Backgrounds/.
TEST_F(CoverControllerLoadTest, ThePanelShowsEverySlotAsTheTitleScreenReadsTheSaveFiles) {
    s.View().WritePicture("Galgame/UI/thumb_slot1", 320, 180);
    s.View().WritePicture("Galgame/CG/rain_umbrella", 640, 360);
    s.View().WritePicture("Galgame/Backgrounds/school_gate", 640, 360);
    GalgameSaveData withThumbnail = Record("2026-03-01 20:15:00");
    withThumbnail.thumbnailResourcePath = "Galgame/UI/thumb_slot1";
    withThumbnail.cgKey = "rain_umbrella";
    WriteSlot(0, withThumbnail);
    // A time made of plain and ideographic spaces counts as missing, so the card says that a save
    // exists without naming a time.
    GalgameSaveData withoutTime = Record(" \u3000 ");
    withoutTime.cgKey = "rain_umbrella";
    WriteSlot(2, withoutTime);
    s.WriteSlotFile(3, "{ this is no save");
    GalgameSaveData onlyBackground = Record("2026-03-02 08:00:01");
    onlyBackground.backgroundKey = "school_gate";
    WriteSlot(4, onlyBackground);

    GalgameSaveLoadView& view = OpenPanel();
    Engine::Node& panel = s.At("SaveLoadPanel");
    EXPECT_EQ(&view.GetNode(), &panel);
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(panel.GetSiblingIndex(), static_cast<int>(s.View().Canvas()->ChildCount()) - 1);
    EXPECT_EQ(view.titleText->text, "读取进度");

    const struct {
        std::string label;
        bool clickable;
        const char* picture;  // nullptr: the empty tint
    } expected[] = {
        {"存档 1\n2026-03-01 20:15:00\n点击读取", true, "Galgame/UI/thumb_slot1"},
        {"存档 2\n空存档\n不可读取", false, nullptr},
        {"存档 3\n已有存档\n点击读取", true, "Galgame/CG/rain_umbrella"},
        // A file that holds no save: clickable, as its file is there, yet summarised as empty.
        {"存档 4\n空存档\n点击读取", true, nullptr},
        {"存档 5\n2026-03-02 08:00:01\n点击读取", true, "Galgame/Backgrounds/school_gate"},
    };
    ASSERT_EQ(view.slotButtons.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(view.slotTexts[i]->text, expected[i].label);
        EXPECT_EQ(view.slotButtons[i]->interactable, expected[i].clickable);
        const Engine::Image& thumbnail = *view.slotThumbnailImages[i];
        EXPECT_TRUE(thumbnail.preserveAspect);
        if (expected[i].picture == nullptr) {
            EXPECT_EQ(thumbnail.sprite, nullptr);
            EXPECT_EQ(thumbnail.color, FaintTint);
        } else {
            ASSERT_NE(thumbnail.sprite, nullptr);
            EXPECT_EQ(thumbnail.sprite->texture->resourcePath, expected[i].picture);
            EXPECT_EQ(thumbnail.color, FullColour);
        }
    }

    cover.CloseLoadPanel();
    EXPECT_FALSE(panel.ActiveSelf());
}

TEST_F(CoverControllerLoadTest, AClickOnACardWithASaveContinuesTheStoryFromThatSlot) {
    WriteSlot(1, Record("2026-03-01 20:15:00"));
    OpenPanel();
    OpenPanel();  // every opening rewires the cards; still one listener each
    // A second listener on a card would make one click start the load twice, so the counts are
    // taken after two openings.
    for (int number = 1; number <= 5; ++number) {
        EXPECT_EQ(Card(number).GetComponent<Engine::Button>()->onClick.ListenerCount(), 1u) << number;
    }

    s.View().Click(Card(1));  // empty: the card takes no click
    s.View().Step();
    EXPECT_EQ(TakePendingSlot(), NothingPending);
    EXPECT_EQ(s.Scenes().ActiveSceneName(), "");

    s.View().Click(Card(2));
    // Checked before Step: the click itself records the slot, and Card(2) must give slot 1. The
    // scene change waits until Step runs.
    EXPECT_EQ(TakePendingSlot(), 1);
    s.View().Step();
    EXPECT_EQ(s.Scenes().ActiveSceneName(), CoverScene::StorySceneName);
}

// The quick and auto cards belong to the title screen's page too: the auto slot holds the game a closed
// window or a hidden browser tab left, and continuing it is the title screen's work.
TEST_F(CoverControllerLoadTest, TheQuickAndAutoCardsShowTheirSavesAndContinueFromThem) {
    // The auto save has a file name of its own, so it is written directly rather than through the
    // numbered WriteSlot.
    std::ofstream(s.DataFolder() / std::string(GalgameFramework::GalgameSaveService::AutoSaveFileName))
        << Engine::WriteRecord(Record("2026-03-03 21:00:00"));
    OpenPanel();
    OpenPanel();
    Engine::Node& autoCard = s.At("SaveLoadPanel/SaveSlotLayout/AutoSaveSlot");
    Engine::Node& quickCard = s.At("SaveLoadPanel/SaveSlotLayout/QuickSaveSlot");
    EXPECT_EQ(autoCard.Find("Label")->GetComponent<Engine::Text>()->text,
              "自动存档\n2026-03-03 21:00:00\n点击读取");
    EXPECT_EQ(quickCard.Find("Label")->GetComponent<Engine::Text>()->text, "快速存档\n空存档\n不可读取");
    EXPECT_TRUE(autoCard.GetComponent<Engine::Button>()->interactable);
    EXPECT_FALSE(quickCard.GetComponent<Engine::Button>()->interactable);
    EXPECT_EQ(autoCard.GetComponent<Engine::Button>()->onClick.ListenerCount(), 1u);

    s.View().Click(autoCard);
    // The auto card hands over its negative slot number unchanged; it must not be raised to slot
    // 0, as LoadSaveSlot does with -4.
    EXPECT_EQ(TakePendingSlot(), GalgameFramework::GalgameSaveService::AutoSlot);
    s.View().Step();
    EXPECT_EQ(s.Scenes().ActiveSceneName(), CoverScene::StorySceneName);
}

// LoadSaveSlot counts from zero, LoadSaveSlotNumber and the methods with a digit in their name
// from one. So LoadSaveSlotNumber(5) gives 5 - 1 = 4, while LoadSaveSlotNumber(0) would give -1
// and LoadSaveSlot(-4) is negative as it stands, and both end up at 0.
TEST(CoverControllerSlotNumberTest, SlotOperationsTakeZeroBasedAndOneBasedNumbersAndNegativeMeansTheFirst) {
    const struct {
        const char* call;
        void (*load)(CoverController&);
        std::int32_t pending;
    } cases[] = {
        {"LoadSaveSlotNumber(0)", [](CoverController& c) { c.LoadSaveSlotNumber(0); }, 0},
        {"LoadSaveSlot(-4)", [](CoverController& c) { c.LoadSaveSlot(-4); }, 0},
        {"LoadSaveSlotNumber(5)", [](CoverController& c) { c.LoadSaveSlotNumber(5); }, 4},
        {"LoadSaveSlot5()", [](CoverController& c) { c.LoadSaveSlot5(); }, 4},
        {"LoadSaveSlot1()", [](CoverController& c) { c.LoadSaveSlot1(); }, 0},
        {"LoadSaveSlot3() on an empty slot", [](CoverController& c) { c.LoadSaveSlot3(); }, NothingPending},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        CoverScene s;
        // Just slots 0 and 4 hold saves, so a call that is off by one meets an empty slot and
        // leaves nothing pending.
        s.WriteSlotFile(0, Engine::WriteRecord(Record("2026-03-01 20:15:00")));
        s.WriteSlotFile(4, Engine::WriteRecord(Record("2026-03-01 20:15:00")));
        c.load(s.AddCover());
        EXPECT_EQ(TakePendingSlot(), c.pending);
        s.View().Step();
        EXPECT_EQ(s.Scenes().ActiveSceneName(), c.pending >= 0 ? CoverScene::StorySceneName : "");
    }
}

TEST_F(CoverControllerLoadTest, ASaveGoneSinceOpeningOnlyRefreshesTheCards) {
    WriteSlot(2, Record("2026-03-01 20:15:00"));
    GalgameSaveLoadView& view = OpenPanel();
    ASSERT_TRUE(view.slotButtons[2]->interactable);
    // The card was drawn while the file existed and still takes clicks, so the click must look at
    // the file again. Finding none, it redraws the cards and leaves the panel open.
    s.RemoveSlotFile(2);

    s.View().Click(Card(3));
    EXPECT_EQ(TakePendingSlot(), NothingPending);
    EXPECT_FALSE(s.Scenes().IsLoadPending());
    EXPECT_TRUE(view.IsShown());
    EXPECT_EQ(view.slotTexts[2]->text, "存档 3\n空存档\n不可读取");
    EXPECT_FALSE(view.slotButtons[2]->interactable);
}

TEST_F(CoverControllerLoadTest, WithoutAStorySceneNameASaveIsNotContinued) {
    WriteSlot(0, Record("2026-03-01 20:15:00"));
    // A name of nothing but blanks counts as empty. No slot may stay recorded in this case, or a
    // later story scene would pick up a load that was never started.
    cover.startSceneName = " \t";
    cover.LoadSaveSlot(0);
    EXPECT_EQ(
        s.View().Warnings(),
        std::vector<std::string>{"CoverController cannot load a save because startSceneName is empty."});
    EXPECT_EQ(TakePendingSlot(), NothingPending);
    EXPECT_FALSE(s.Scenes().IsLoadPending());
}

TEST_F(CoverControllerLoadTest, APageAlreadyInTheSceneIsUsedAndATemplateIsCopiedNotShownItself) {
    // A page of the scene's own, found even while inactive.
    GalgameSaveLoadView* own =
        GalgameFramework::GalgameRuntimeUiFactory::EnsureSaveLoadView(nullptr, nullptr);
    ASSERT_NE(own, nullptr);
    own->GetNode().SetName("OwnLoadPage");
    EXPECT_EQ(&OpenPanel(), own);
    EXPECT_TRUE(own->IsShown());
    EXPECT_EQ(s.View().Canvas()->Find("SaveLoadPanel"), nullptr);

    // A second title screen whose scene keeps a template on an inactive shelf instead.
    Engine::Destroy(&own->GetNode());
    Engine::Destroy(&cover.GetNode());
    s.View().World().FlushDestroyed();
    GalgameSaveLoadView* pattern =
        GalgameFramework::GalgameRuntimeUiFactory::EnsureSaveLoadView(nullptr, nullptr);
    // The pattern is itself a view in the scene, so the search for an existing page must pass over
    // it; using it as the page would alter the template.
    Engine::Node* shelf = Engine::Node::Create("Templates");
    shelf->SetActive(false);
    pattern->GetNode().SetParent(shelf);
    pattern->GetNode().SetName("LoadTemplate");
    WriteSlot(0, Record("2026-03-01 20:15:00"));
    CoverController& second = s.AddCover();
    second.loadPanelTemplate = pattern;

    second.OpenLoadPanel();
    GalgameSaveLoadView* copy = second.coverLoadView.Get();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, pattern);
    EXPECT_EQ(copy->GetNode().Parent(), s.View().Canvas());
    EXPECT_EQ(copy->GetNode().Name(), "LoadTemplate");
    EXPECT_TRUE(copy->GetNode().ActiveInHierarchy());
    EXPECT_EQ(copy->slotTexts[0]->text, "存档 1\n2026-03-01 20:15:00\n点击读取");
    // The copy's button references must lead to its own children; if they pointed into the
    // pattern, opening the copy would relabel and wire the template.
    EXPECT_TRUE(copy->slotButtons[0]->GetNode().IsChildOf(&copy->GetNode()));
    // The template keeps its own looks and wiring.
    EXPECT_EQ(pattern->slotTexts[0]->text, "存档 1\n空存档");
    EXPECT_EQ(pattern->GetNode().Parent(), shelf);

    s.View().Click(copy->slotButtons[0]->GetNode());
    EXPECT_EQ(TakePendingSlot(), 0);
}

TEST_F(CoverControllerLoadTest, WithoutACanvasTheTemplateIsNotCopiedAndTheHintShows) {
    GalgameSaveLoadView* pattern =
        GalgameFramework::GalgameRuntimeUiFactory::EnsureSaveLoadView(nullptr, nullptr);
    Engine::Node* shelf = Engine::Node::Create("Templates");
    // Moved out of the canvas's subtree, the pattern survives the destruction of the canvas below,
    // so the missing copy is due to the missing canvas alone.
    pattern->GetNode().SetParent(shelf);
    shelf->SetActive(false);
    Engine::Node* hint = Engine::Node::Create("LoadHint");
    hint->SetActive(false);
    cover.loadPanelTemplate = pattern;
    cover.loadHintPanel = hint;
    // Both the reference and the node go, so that the cover can neither use the canvas it was
    // given nor find it in the scene.
    cover.canvas = nullptr;
    Engine::Destroy(s.View().Canvas());
    s.View().World().FlushDestroyed();

    cover.OpenLoadPanel();
    EXPECT_EQ(cover.coverLoadView.Get(), nullptr);
    EXPECT_TRUE(hint->ActiveSelf());
    EXPECT_EQ(s.View().Warnings(),
              std::vector<std::string>{"CoverController cannot create load UI without a Canvas."});
}

TEST(CoverControllerSlotReadingTest, NoReaderNoSaveAndPathsLeavingTheResourcesGiveNothing) {
    CoverScene s;
    GalgameFramework::GalgameSaveService reader;
    EXPECT_EQ(CoverController::GetCoverSaveSlotSummary(nullptr, 0), "空存档");
    EXPECT_EQ(CoverController::GetCoverSaveSlotSummary(&reader, 0), "空存档");
    EXPECT_EQ(CoverController::LoadCoverSaveSlotThumbnail(nullptr, 0), nullptr);
    EXPECT_EQ(CoverController::LoadCoverSaveSlotThumbnail(&reader, 0), nullptr);

    // A save file names a picture outside the game's resources: nothing is read from there.
    s.View().WritePicture("outside", 64, 64);
    s.View().WritePicture("Galgame/UI/inside", 64, 64);
    GalgameSaveData record = Record("2026-03-01 20:15:00");
    record.thumbnailResourcePath = "Galgame/../outside";
    s.WriteSlotFile(0, Engine::WriteRecord(record));
    EXPECT_EQ(CoverController::LoadCoverSaveSlotThumbnail(&reader, 0), nullptr);
    record.thumbnailResourcePath = "Galgame/UI/inside";
    s.WriteSlotFile(0, Engine::WriteRecord(record));
    EXPECT_NE(CoverController::LoadCoverSaveSlotThumbnail(&reader, 0), nullptr);

    CoverController::ApplyCoverSaveThumbnail(nullptr, nullptr);  // no thumbnail: nothing to do
}

// With the game's switch on, an unreadable slot reads "存档损坏" on the title's load page and its click does
// nothing (no story is started from it).
TEST_F(CoverControllerLoadTest, TheSwitchMarksAnUnreadableSlotAsDamaged) {
    // The fixture has already created the cover, so this relies on the switch being read no
    // earlier than the opening of the panel.
    s.View().WriteFile("Galgame/Config/DefaultGalgameConfig.asset", R"({"markUnreadableSaveSlots": true})");
    s.WriteSlotFile(1, "{ this is no save");
    WriteSlot(2, Record("2026-03-02 08:00:01"));
    GalgameSaveLoadView& view = OpenPanel();
    EXPECT_EQ(view.slotTexts[1]->text, "存档 2\n存档损坏\n不可读取");
    EXPECT_FALSE(view.slotButtons[1]->interactable);
    EXPECT_EQ(view.slotTexts[2]->text, "存档 3\n2026-03-02 08:00:01\n点击读取");
    s.View().Click(Card(2));
    EXPECT_EQ(TakePendingSlot(), NothingPending);
    EXPECT_TRUE(s.At("SaveLoadPanel").ActiveSelf());
}
