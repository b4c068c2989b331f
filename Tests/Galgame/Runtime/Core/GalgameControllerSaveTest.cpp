/*
 * Plays short scripts in complete story scenes and checks what a load brings back: the command
 * index, the stage, variables, status texts and choices. A test clicks forward with Advance, saves
 * to a slot or writes the slot file by hand into the scene's data folder, then loads and compares
 * lines, texts and log. Scenes made with start = false leave the first Step to the test, so that
 * files or a pending load request are in place before the story begins. Slots count from 0 in the
 * code, while the cards on the save page count from 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/DataDirectory.h"
#include "Engine/Resources/ResourceStore.h"
#include "Galgame/Runtime/Audio/GalgameAudioService.h"
#include "Galgame/Runtime/Core/StoryScene.h"
#include "Galgame/Runtime/Save/GalgamePendingLoadRequest.h"
#include "Support/FileSizeLimit.h"
#include "Support/MediaFiles.h"

using namespace GalgameFramework;
using TestSupport::StoryScene;
using Strings = std::vector<std::string>;

namespace {

// A click on a line that is still being typed completes it instead of moving on. On a finished
// line this does nothing, since a click would already go to the next one.
void FinishLine(StoryScene& story) {
    if (story.Typing()) story.ClickBox();
}

// Moves on by `lines` lines, using two clicks for each one still being typed. It ends with the new
// line just begun. The story has to be at a spoken line, as a click on the box does not get past a
// choice.
void Advance(StoryScene& story, int lines) {
    for (int i = 0; i < lines; ++i) {
        FinishLine(story);
        story.ClickBox();
    }
}

// Writes a slot file by hand, as an older or hand-edited save would be.
void WriteSlot(const StoryScene& story, int slot, std::string_view json) {
    story.dataFolder.Write(Engine::Format("galgame_save_slot_{0}.json", slot), json);
}

// Leaves no request behind for the next test, whatever this one did.
struct PendingRequestGuard {
    // The request lives outside the scenes and so survives them; consuming it clears it, and the
    // slot number is of no interest here.
    ~PendingRequestGuard() {
        std::int32_t slot;
        GalgamePendingLoadRequest::TryConsumeLoadSlot(slot);
    }
};

// The numbers are the command indexes that the saves refer to. Two objectives stand above index 3,
// so that the nearest, B, can be told from the first, A.
constexpr const char* StatusScript =
    "@objective A\n"  // 0
    "@objective B\n"  // 1
    "@progress P\n"   // 2
    "旁白: 一\n"      // 3
    "@objective C\n"  // 4
    "旁白: 二\n";     // 5

}  // namespace

TEST(GalgameControllerSaveTest, ALoadedSaveResumesTheStateAndStageAndRunsTheSavedLineAgain) {
    // Counting commands from 0, the spoken lines of 林晓 are 5 and 6. Commands 7 to 10 clear the
    // stage, change the background, set met to 2 and show the last line. The save is made at 6, so
    // the load has to take all of that back.
    StoryScene story(
        "@bg classroom\n@cg rain\n@char lin lin_smile left\n@set met 1\n@objective 找到钥匙\n"
        "林晓: 早上好。\n林晓: 下雨了。\n@clear\n@bg library\n@set met 2\n旁白: 后来。");
    story.scene.WritePicture("Galgame/Backgrounds/classroom", 1920, 1080);
    story.scene.WritePicture("Galgame/CG/rain", 1920, 1080);
    // The scene had already started when the pictures were written, so the story runs again from
    // the top with the files in place.
    story.controller->RestartStory();
    Advance(story, 1);
    EXPECT_EQ(story.Line(), "下雨了。");
    EXPECT_TRUE(story.Typing());
    ASSERT_TRUE(story.controller->SaveToSlot(2));

    // Runs the commands after the save, so that the state differs from the saved one before the
    // load.
    Advance(story, 1);
    EXPECT_EQ(story.Line(), "后来。");
    ASSERT_TRUE(story.controller->LoadFromSlot(2));

    // The same line from its start, recorded in the history again (the only line: history is not saved).
    EXPECT_EQ(story.Line(), "下雨了。");
    EXPECT_TRUE(story.Typing());
    // Only the first character shows, as the typewriter begins the line anew.
    EXPECT_EQ(story.body->text, "下");
    ASSERT_EQ(story.controller->State().History().size(), 1u);
    EXPECT_EQ(story.controller->State().History()[0].text, "下雨了。");
    const GalgameRuntimeState& state = story.controller->State();
    EXPECT_EQ(story.controller->GetRuntimeVariable("met"), "1");
    EXPECT_EQ(state.CurrentBackgroundKey(), "classroom");
    EXPECT_EQ(state.CurrentCgKey(), "rain");
    ASSERT_NE(state.Characters().Find("lin"), nullptr);
    EXPECT_EQ(state.Characters().Find("lin")->resourceKey, "lin_smile");
    EXPECT_EQ(story.background->sprite,
              Engine::ResourceStore::Current().LoadSprite("Galgame/Backgrounds/classroom"));
    EXPECT_TRUE(story.cg->GetNode().ActiveSelf());
    EXPECT_EQ(story.objective->text, "目标：找到钥匙");
    EXPECT_EQ(story.controller->CurrentCommandIndex(), 6);
}

TEST(GalgameControllerSaveTest, ASaveMadeAtAChoiceOffersTheSameChoicesAgain) {
    StoryScene story(
        "旁白: 去哪？\n@choice \"图书馆\" -> library\n@choice \"回家\" -> home\n# library\n旁白: 图书馆\n"
        "# home\n旁白: 家");
    Advance(story, 1);
    // The story waits here at index 1 with both choices on offer.
    ASSERT_EQ(story.Choices(), (Strings{"图书馆", "回家"}));
    ASSERT_TRUE(story.controller->SaveToSlot(0));
    story.ClickChoice("回家");
    EXPECT_EQ(story.Line(), "家");

    ASSERT_TRUE(story.controller->LoadFromSlot(0));
    EXPECT_EQ(story.Choices(), (Strings{"图书馆", "回家"}));
    // The load has to bring back the waiting as well as the buttons: with advancing enabled, a
    // click on the box could pass the question unanswered.
    EXPECT_TRUE(story.BlockerUp());
    EXPECT_FALSE(story.AdvanceEnabled());
    story.ClickBox();
    EXPECT_EQ(story.controller->CurrentCommandIndex(), 1);  // still waiting for the choice
    story.ClickChoice("图书馆");
    EXPECT_EQ(story.Line(), "图书馆");
}

TEST(GalgameControllerSaveTest, LoadingLeavesTheMusicPlaying) {
    // Not started yet, because the first command plays a clip that is only written below.
    StoryScene story("@bgm rain\n旁白: 一\n@bgm theme\n旁白: 二", {.start = false});
    for (const char* clip : {"rain", "theme"})
        story.scene.WriteFile(std::string("Galgame/Audio/BGM/") + clip + ".wav",
                              TestSupport::WavBytes(8000, 1, 8, 800));
    story.Step();
    ASSERT_TRUE(story.controller->SaveToSlot(0));
    Advance(story, 1);
    ASSERT_EQ(story.controller->audioService->CurrentBgmKey(), "theme");
    ASSERT_TRUE(story.controller->LoadFromSlot(0));
    EXPECT_EQ(story.controller->audioService->CurrentBgmKey(), "theme");  // until the next music command
    EXPECT_EQ(story.controller->State().CurrentBgmKey(), "rain");         // what the next save writes
}

// The objective and progress a load shows: what the save holds, the rest from the nearest status lines above
// the saved command in the script.
TEST(GalgameControllerSaveTest, MissingStatusTextsAreTakenFromTheLinesAboveTheSavedCommand) {
    // With index 3 and no texts, the search upwards finds P at 2 and B at 1. From index 5 it finds
    // C at 4 and goes on up to P at 2. A text in the save takes precedence, and each of the two is
    // filled in by itself; the last case shows that a blank text counts as missing.
    const struct {
        const char* record;
        const char* objective;
        const char* progress;
    } cases[] = {
        {R"({"commandIndex": 3})", "目标：B", "P"},
        {R"({"commandIndex": 5})", "目标：C", "P"},
        {R"({"commandIndex": 3, "objectiveText": "X"})", "目标：X", "P"},
        {R"({"commandIndex": 3, "objectiveText": "X", "progressText": "Y"})", "目标：X", "Y"},
        {R"({"commandIndex": 3, "objectiveText": " ", "progressText": "Y"})", "目标：B", "Y"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.record);
        // A new scene for each case, so texts shown by one load cannot pass for those of the next.
        StoryScene story(StatusScript);
        WriteSlot(story, 1, test.record);
        ASSERT_TRUE(story.controller->LoadFromSlot(1));
        EXPECT_EQ(story.objective->text, test.objective);
        EXPECT_EQ(story.progress->text, test.progress);
    }
}

TEST(GalgameControllerSaveTest, TheSavedIndexIsKeptInsideTheScript) {
    // The script has the indexes 0 to 2: 500 is brought down to 2, -4 up to 0, and 1 is used as it
    // is.
    const struct {
        const char* record;
        int index;
        const char* line;
    } cases[] = {
        {R"({"commandIndex": 500})", 2, "三"},
        {R"({"commandIndex": -4})", 0, "一"},
        {R"({"commandIndex": 1})", 1, "二"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.record);
        StoryScene story("旁白: 一\n旁白: 二\n旁白: 三");
        WriteSlot(story, 0, test.record);
        ASSERT_TRUE(story.controller->LoadFromSlot(0));
        EXPECT_EQ(story.controller->CurrentCommandIndex(), test.index);
        EXPECT_EQ(story.Line(), test.line);
    }
}

TEST(GalgameControllerSaveTest, ASaveWhoseScriptIsGoneLoadsTheEmptyScriptWithItsVariables) {
    StoryScene story("旁白: 一");
    // Index 7 does not exist in the empty script and becomes 0. The key " met " is trimmed and the
    // blank key is dropped, which leaves one variable.
    WriteSlot(story, 0,
              R"({"scriptResourcePath": "Galgame/Scripts/gone", "commandIndex": 7,
                  "variables": [{"key": " met ", "value": "1"}, {"key": " ", "value": "x"}]})");
    // Drops what starting the scene logged, so that the comparison below sees only the load's
    // errors.
    story.scene.Log().Clear();
    // The load still succeeds: the missing script is reported as an error and the empty one takes
    // its place.
    ASSERT_TRUE(story.controller->LoadFromSlot(0));
    EXPECT_EQ(story.Errors(),
              Strings{"Cannot load galgame script. Expected Resources/Galgame/Scripts/gone.txt"});
    EXPECT_EQ(story.controller->CurrentScript()->Name(), "Empty");
    EXPECT_EQ(story.controller->CurrentCommandIndex(), 0);
    EXPECT_EQ(story.controller->GetRuntimeVariable("met"), "1");
    EXPECT_EQ(story.controller->State().Variables().Size(), 1u);
}

TEST(GalgameControllerSaveTest, AnUnreadableSlotChangesNothing) {
    StoryScene story("旁白: 一\n旁白: 二");
    Advance(story, 1);
    WriteSlot(story, 1, "{ broken");
    // A file that does not parse and a slot without a file both make the load return false, and
    // the story stays at its second line.
    EXPECT_FALSE(story.controller->LoadFromSlot(1));
    EXPECT_FALSE(story.controller->LoadFromSlot(4));  // no file
    EXPECT_TRUE(story.scene.Log().Contains(Engine::LogLevel::Warning, "No galgame save exists at slot 4."));
    EXPECT_EQ(story.Line(), "二");
    EXPECT_EQ(story.controller->CurrentCommandIndex(), 1);
}

TEST(GalgameControllerSaveTest, SlotSummariesAndThumbnails) {
    // The three lines are three stages to save: a background, a CG over that background, and
    // neither, after the clear and the blank background key.
    StoryScene story("@bg classroom\n旁白: 一\n@cg rain\n旁白: 二\n@clear\n@bg \" \"\n旁白: 三");
    story.scene.WritePicture("Galgame/Backgrounds/classroom", 1920, 1080);
    story.scene.WritePicture("Galgame/CG/rain", 1920, 1080);
    const Engine::ResourceStore& store = Engine::ResourceStore::Current();
    ASSERT_TRUE(story.controller->SaveToSlot(0));  // a background only
    Advance(story, 1);
    ASSERT_TRUE(story.controller->SaveToSlot(1));  // a CG over it
    Advance(story, 1);
    ASSERT_TRUE(story.controller->SaveToSlot(2));  // neither
    WriteSlot(story, 3, R"({"commandIndex": 0, "thumbnailResourcePath": "Galgame/CG/rain"})");
    WriteSlot(story, 4, "not json");

    // Compared by identity, which relies on the store giving the same sprite for repeated loads of
    // one path.
    EXPECT_EQ(story.controller->LoadSaveSlotThumbnail(0), store.LoadSprite("Galgame/Backgrounds/classroom"));
    // With both on stage, the CG is chosen over the background.
    EXPECT_EQ(story.controller->LoadSaveSlotThumbnail(1), store.LoadSprite("Galgame/CG/rain"));
    EXPECT_EQ(story.controller->LoadSaveSlotThumbnail(2), nullptr);
    // This record names its thumbnail itself, and that path is used although the story at command
    // 0 shows no CG.
    EXPECT_EQ(story.controller->LoadSaveSlotThumbnail(3), store.LoadSprite("Galgame/CG/rain"));
    EXPECT_EQ(story.controller->LoadSaveSlotThumbnail(4), nullptr);
    EXPECT_EQ(story.controller->LoadSaveSlotThumbnail(5), nullptr);

    const std::string savedAt = story.controller->GetSaveSlotSummary(0);
    // The time depends on when the test runs, so only the length is compared: 19 characters.
    EXPECT_EQ(savedAt.size(), std::string("2025-03-07 21:05:09").size()) << savedAt;
    EXPECT_EQ(story.controller->GetSaveSlotSummary(3), "已有存档");  // no time in the file
    EXPECT_EQ(story.controller->GetSaveSlotSummary(4), "已有存档");  // the file does not read
    EXPECT_EQ(story.controller->GetSaveSlotSummary(5), "空存档");
    // Asks only whether the file is there, so the unreadable slot 4 counts as taken although it
    // has no thumbnail.
    EXPECT_TRUE(story.controller->HasSaveSlot(4));
    EXPECT_FALSE(story.controller->HasSaveSlot(5));
}

TEST(GalgameControllerSaveTest, TheSlotLeftPendingByTheTitleScreenIsResumedOnce) {
    PendingRequestGuard guard;
    TestSupport::TempFolder data;
    const std::string script = "旁白: 一\n旁白: 二\n旁白: 三";
    {
        StoryScene first(script);
        Engine::ScopedDataDirectory scoped(data.Path());  // over the scene's own data folder
        Advance(first, 2);
        ASSERT_TRUE(first.controller->SaveToSlot(0));
    }
    // The title screen asks for slot -2, which is slot 0.
    GalgamePendingLoadRequest::RequestLoadSlot(-2);
    {
        // The shared data folder has to be installed before the first Step, which is when the
        // pending request is consumed and the slot is read.
        StoryScene story(script, {.start = false});
        Engine::ScopedDataDirectory scoped(data.Path());
        story.Step();
        EXPECT_EQ(story.Line(), "三");
    }
    {
        StoryScene again(script, {.start = false});
        Engine::ScopedDataDirectory scoped(data.Path());
        again.Step();
        EXPECT_EQ(again.Line(), "一");  // the request was used up
    }
}

TEST(GalgameControllerSaveTest, APendingSlotThatCannotBeResumedStartsTheStoryFromTheBeginning) {
    // A slot without a file is passed over with no warning; a file that is there but cannot be
    // read, even an empty one, is reported.
    const struct {
        const char* what;
        const char* file;  // nullptr: no file
        bool warned;
    } cases[] = {
        {"no file", nullptr, false}, {"broken file", "{\"commandIndex\": ", true}, {"empty file", "", true}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        PendingRequestGuard guard;
        GalgamePendingLoadRequest::RequestLoadSlot(3);
        // Not started, so that the slot file can be written before the first Step takes up the
        // request made above.
        StoryScene story("旁白: 一\n旁白: 二", {.start = false});
        if (test.file != nullptr) WriteSlot(story, 3, test.file);
        story.Step();
        EXPECT_EQ(story.Line(), "一");
        EXPECT_EQ(story.controller->CurrentCommandIndex(), 0);
        EXPECT_EQ(story.scene.Log().Contains(
                      Engine::LogLevel::Warning,
                      "Pending galgame save slot 3 cannot be read; starting the story from the beginning."),
                  test.warned);
        std::int32_t slot;
        // The request is used up although it could not be met; otherwise the next start would try
        // the same slot again.
        EXPECT_FALSE(GalgamePendingLoadRequest::TryConsumeLoadSlot(slot));
    }
}

TEST(GalgameControllerSaveTest, TheDialogueBoxButtonsOpenTheSaveScreenWhoseCardsSaveAndLoad) {
    StoryScene story("旁白: 一\n旁白: 二\n旁白: 三");
    Engine::Node* box = &story.dialogue->GetNode();
    story.ClickNode(*box->Find("DialogueActions/SaveButton"));
    Engine::Node* panel = story.scene.Canvas()->Find("SaveLoadPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(panel->Find("Title")->GetComponent<Engine::Text>()->text, "保存进度");
    // Card 2 stands for slot 1, as the check after the click shows.
    Engine::Node* second = panel->Find("SaveSlotLayout/SaveSlot2");
    ASSERT_NE(second, nullptr);
    // Looks the text up at each call, since saving changes it.
    auto label = [&] { return second->Find("Label")->GetComponent<Engine::Text>()->text; };
    EXPECT_EQ(label(), "存档 2\n空存档\n点击保存");

    story.ClickNode(*second);
    EXPECT_TRUE(story.controller->HasSaveSlot(1));
    EXPECT_TRUE(panel->ActiveSelf());  // saving leaves the page open, its card updated
    EXPECT_EQ(label(), "存档 2\n" + story.controller->GetSaveSlotSummary(1) + "\n点击覆盖");
    story.ClickNode(*panel->Find("Close"));
    EXPECT_FALSE(panel->ActiveSelf());

    Advance(story, 2);
    EXPECT_EQ(story.Line(), "三");
    story.ClickNode(*box->Find("DialogueActions/LoadButton"));
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(panel->Find("Title")->GetComponent<Engine::Text>()->text, "读取进度");
    // Slot 0 was never saved. An empty card can be clicked on the save page to fill it, but on the
    // load page it is disabled.
    EXPECT_FALSE(panel->Find("SaveSlotLayout/SaveSlot1")->GetComponent<Engine::Button>()->interactable);
    // The card found on the save page can still be used, because the load page shows the same
    // panel and cards. Loading closes the panel, unlike saving.
    story.ClickNode(*second);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(story.Line(), "一");
}

TEST(GalgameControllerSaveTest, WithoutAScreenTheButtonsSaveToAndLoadSlotZero) {
    StoryScene story("旁白: 一\n旁白: 二", {.start = false});
    // A scene without a canvas, where the factory can build no screen; the box stands on its own and its
    // buttons' requests are raised directly.
    story.dialogue->GetNode().SetParent(nullptr);
    // The box was detached first because destroying a node takes its children with it. The flush
    // has to come before the first Step, so that the canvas is really gone when the story starts.
    Engine::Destroy(story.scene.Canvas());
    story.scene.World().FlushDestroyed();
    story.Step();
    story.dialogue->SaveRequested.Invoke();
    EXPECT_TRUE(story.controller->HasSaveSlot(0));
    // The first request only completes the line being typed; it takes the second to move on, just
    // as with clicks on the box.
    story.dialogue->AdvanceRequested.Invoke();  // completes the line
    story.dialogue->AdvanceRequested.Invoke();
    EXPECT_EQ(story.Line(), "二");
    story.dialogue->LoadRequested.Invoke();
    EXPECT_EQ(story.Line(), "一");
}

// A save the disk refuses tells the player on the page, and the card still shows the save the slot holds.
TEST(GalgameControllerSaveTest, AFailedSaveSaysSoOnTheSavePageAndKeepsTheOldCard) {
    StoryScene story("旁白: 一\n旁白: 二");
    story.ClickNode(*story.dialogue->GetNode().Find("DialogueActions/SaveButton"));
    Engine::Node* panel = story.scene.Canvas()->Find("SaveLoadPanel");
    ASSERT_NE(panel, nullptr);
    Engine::Node* card = panel->Find("SaveSlotLayout/SaveSlot1");
    auto label = [&] { return card->Find("Label")->GetComponent<Engine::Text>()->text; };
    auto hint = [&] { return panel->Find("Hint")->GetComponent<Engine::Text>()->text; };
    // This save succeeds and provides the label and the file contents that the refused one must
    // leave alone.
    story.ClickNode(*card);
    const std::string saved = label();
    const auto oldText = story.dataFolder.Path() / "galgame_save_slot_0.json";
    const std::optional<std::string> oldSave = Engine::DataDirectory::ReadWholeText(oldText);
    // Stops if the first save cannot be read back, as two empty results would compare equal at the
    // end and prove nothing.
    ASSERT_TRUE(oldSave);

    {
        // 16 bytes are less than a slot file needs, so the write fails. The limit ends with this
        // block, which lets the last save succeed.
        TestSupport::ScopedFileSizeLimit full(16);
        if (!full.Active()) GTEST_SKIP() << "no file size limits here";
        Engine::LogCapture log;
        story.ClickNode(*card);
        // The part after the colon is the system's own text for a write beyond the size limit,
        // passed on to the player.
        EXPECT_EQ(hint(), "存档失败：File too large");
        ASSERT_FALSE(log.Lines().empty());
        EXPECT_NE(log.Lines().back().find("galgame_save_slot_0.json"), std::string::npos);
    }
    EXPECT_EQ(label(), saved);
    // Equal contents show that the refused write neither cut short nor replaced the earlier save.
    EXPECT_EQ(Engine::DataDirectory::ReadWholeText(oldText), oldSave);
    // The next successful save also puts the usual hint back in place of the error.
    story.ClickNode(*card);
    EXPECT_EQ(hint(), "选择一个栏位写入当前剧情进度");
}

// With the config's switch on, an unreadable slot reads "存档损坏" on the load page and its card does
// nothing; off, the page reads it as taken, as before. Either way the warning names the file.
TEST(GalgameControllerSaveTest, TheSwitchMarksAnUnreadableSlotAsDamagedOnTheLoadPage) {
    for (bool mark : {false, true}) {
        SCOPED_TRACE(mark);
        StoryScene story("旁白: 一\n旁白: 二");
        // The switch is set on a copy that replaces the controller's config, so the object it had
        // before stays as it was.
        auto config = std::make_shared<GalgameConfig>(*story.controller->config);
        config->markUnreadableSaveSlots = mark;
        story.controller->config = config;
        Advance(story, 1);
        WriteSlot(story, 1, "{ broken");
        story.ClickNode(*story.dialogue->GetNode().Find("DialogueActions/LoadButton"));
        Engine::Node* card = story.scene.Canvas()->Find("SaveLoadPanel/SaveSlotLayout/SaveSlot2");
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->Find("Label")->GetComponent<Engine::Text>()->text,
                  mark ? "存档 2\n存档损坏\n不可读取" : "存档 2\n已有存档\n点击读取");
        EXPECT_EQ(card->GetComponent<Engine::Button>()->interactable, !mark);
        const std::vector<std::string> warnings = story.scene.Log().Messages(Engine::LogLevel::Warning);
        // Searches all warnings rather than counting them, as only the one naming this slot's file
        // matters.
        EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [](const std::string& warning) {
            return warning.starts_with("Cannot read galgame save ") &&
                   warning.find("galgame_save_slot_1.json") != std::string::npos;
        }));
        if (mark) {
            story.ClickNode(*card);
            // A load that went through would have closed the panel and changed the story; the same
            // line and the open panel show that the click was ignored.
            EXPECT_EQ(story.Line(), "二");
            EXPECT_TRUE(story.scene.Canvas()->Find("SaveLoadPanel")->ActiveSelf());
        }
    }
}

// A save made before the script was edited resumes at the same line: through the anchor file beside the slot,
// by label and offset, else by the line's fingerprint; an anchor of another save, or none, leaves the saved
// command number as it is. The slot file keeps its own fields.
TEST(GalgameControllerSaveTest, ASaveSurvivesAnEditOfTheScriptThroughItsAnchor) {
    // Labels count as commands, so 三 is command 3 and lies 3 below label a. With two lines
    // inserted above, a moves to 2 and the line is found at 2 + 3 = 5. With one inserted under the
    // label, 3 below a is 二, so the fingerprint decides and finds the line at 4.
    constexpr const char* Original = "# a\n旁白: 一\n旁白: 二\n旁白: 三\n# b\n旁白: 四\n";
    struct Case {
        const char* name;
        const char* edited;
        const char* anchorChange;  // "drop", "other", or ""
        const char* resumedLine;
        const char* warning;  // "" for none
    };
    // Where the anchor is not used, command 3 of the edited script is run: with one line inserted
    // under a, that is 二. In the script with the line deleted, command 3 is label b, and the story
    // runs on to 四.
    const Case cases[] = {
        {"unchanged", Original, "", "三", ""},
        {"lines inserted above the label",
         "旁白: 零\n旁白: 零点五\n# a\n旁白: 一\n旁白: 二\n旁白: 三\n# b\n旁白: 四\n", "", "三",
         "resuming at label a, 3 commands below it"},
        {"lines inserted under the label", "# a\n旁白: 零\n旁白: 一\n旁白: 二\n旁白: 三\n", "", "三",
         "resuming where the same line is now"},
        {"moved under another label", "# a\n旁白: 一\n# b\n旁白: 四\n旁白: 五\n旁白: 三\n", "", "三",
         "resuming where the same line is now"},
        {"line deleted", "# a\n旁白: 一\n旁白: 二\n# b\n旁白: 四\n", "", "四",
         "is no longer in the edited script"},
        {"anchor of another save", "# a\n旁白: 零\n旁白: 一\n旁白: 二\n旁白: 三\n", "other", "二", ""},
        {"no anchor", "# a\n旁白: 零\n旁白: 一\n旁白: 二\n旁白: 三\n", "drop", "二", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoryScene story(Original);
        story.controller->RestartStory();
        Advance(story, 2);
        ASSERT_EQ(story.Line(), "三");
        ASSERT_TRUE(story.controller->SaveToSlot(1));
        const auto anchor = story.dataFolder.Path() / "galgame_save_slot_1.anchor.json";
        ASSERT_TRUE(std::filesystem::exists(anchor));
        if (std::string_view(c.anchorChange) == "drop") std::filesystem::remove(anchor);
        // Label and offset still fit the save, but the fingerprint and the time do not. Such an
        // anchor is passed over without a warning, just like a missing one.
        if (std::string_view(c.anchorChange) == "other")
            story.dataFolder.Write(
                "galgame_save_slot_1.anchor.json",
                R"({"label": "a", "offset": 3, "fingerprint": "x", "savedAt": "2000-01-01 00:00:00"})");
        // Replaces the script only after the save, so the slot and its anchor describe the
        // original while the load reads the edited text.
        story.WriteScript("Galgame/Scripts/demo", c.edited);
        Engine::LogCapture log;
        ASSERT_TRUE(story.controller->LoadFromSlot(1));
        EXPECT_EQ(story.Line(), c.resumedLine);
        const auto warnings = log.Messages(Engine::LogLevel::Warning);
        if (*c.warning == '\0') {
            // The streamed front() is evaluated only if the expectation fails, which means that
            // the list is not empty.
            EXPECT_TRUE(warnings.empty()) << warnings.front();
        } else {
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
        }
        // An unreadable slot file becomes an empty object, so the count below fails instead of the
        // parser.
        const auto slot = Engine::Json::parse(
            Engine::ReadWholeFile(story.dataFolder.Path() / "galgame_save_slot_1.json").value_or("{}"));
        // The anchor's data must stay out of the slot file. Adding a field to the save format
        // means changing this number.
        EXPECT_EQ(slot.size(), 12u);
    }
}
