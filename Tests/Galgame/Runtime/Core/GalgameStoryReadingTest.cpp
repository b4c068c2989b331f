/*
 * Plays the demo story through the headless driver from scripted input and checks the snapshots it
 * prints, one JSON object per line. Run puts the Opening script before a test's events, parses the
 * output and fails on warnings or errors found in a snapshot's log, while Last keeps just the
 * final snapshot. Body, Overlay and Texts then read a snapshot by its node paths and fields. Runs
 * within one test share a data folder, so saves and read lines left by one run are there for the
 * next, and several tests depend on that order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/App/HeadlessDriver.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/DataDirectory.h"
#include "Galgame/Runtime/GalgameComponents.h"
#include "Galgame/Runtime/Save/GalgamePreferences.h"
#include "Galgame/Runtime/Save/GalgameReadLineStore.h"
#include "Galgame/Runtime/Save/GalgameSaveData.h"
#include "Galgame/Runtime/Save/GalgameSaveService.h"
#include "Support/TempFolder.h"
#include "Tools/galgame/GalgameHeadlessStory.h"

using namespace Engine;
using GalgameFramework::GalgameSaveService;

namespace {

// The first lines of the demo story, as the dialogue box shows them.
const std::string Line1 = "醒来的时候，耳边还残留着一阵尖锐的鸣响，像是有什么东西在很近的地方碎掉了。";
const std::string Line2 = "白色的帘子，窄窄的铁床。窗外的天已经暗了，雨声密密地敲着玻璃。";
// Shown in the box without its speaker; the backlog puts the speaker's name and a full-width colon
// before it, as the rollback test expects.
const std::string Line3 = "醒了？别急着坐起来。你在走廊上晕倒了，是同学把你扶过来的。";

// The demo's story screen, played by the headless driver with the demo's configs (every reading comfort
// on). Each run starts by skipping the opening with Space and letting the first line type out.
class GalgameStoryReadingTest : public ::testing::Test {
protected:
    // Run joins the events directly onto this text, so the last line feed is needed: without it
    // the first event would become part of "wait 3".
    static constexpr const char* Opening = "wait 0.2\nkey Space\nwait 3\n";

    // The assets come from the source tree, but saves and preferences go to a temporary folder, so
    // a test starts with nothing read and nothing saved.
    GalgameStoryReadingTest() {
        GalgameFramework::RegisterGalgameComponents();
        options.gameFolder = std::filesystem::path(GALGAME_SOURCE_DIR) / "Assets";
        options.startScene = "LunveroDirectorCut";
        options.dataFolder = data.Path();
    }
    // The quit request is shared by the whole process. One test calls RunHeadless without going
    // through Run, so the request is cleared here too, before it can reach the next test.
    ~GalgameStoryReadingTest() override { Application::ClearQuitRequest(); }

    // Returns the snapshots in the order taken, or an empty vector if the events take none. A
    // nonzero result is recorded without leaving the method, so whatever was printed is still
    // parsed.
    std::vector<Json> Run(const std::string& events) {
        std::istringstream in(std::string(Opening) + events);
        std::ostringstream out;
        std::ostringstream err;
        {
            LogCapture quiet;
            GalgameTool::GalgameHeadlessStory story;
            // The story is the current one just for this block. It is declared before the scope
            // that installs it, so it is destroyed after that scope has ended.
            Engine::ScopedCurrent<Engine::HeadlessStory> installedStory(story);
            EXPECT_EQ(RunHeadless(options, "-", in, out, err), 0) << err.str();
        }
        // Events that quit the game leave the request set; without this a later Run in the same
        // test could stop before its first event.
        Application::ClearQuitRequest();
        std::vector<Json> snapshots;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) snapshots.push_back(Json::parse(line));
        for (const Json& snapshot : snapshots) {
            for (const Json& entry : snapshot["log"]) {
                // rfind with position 0 can match only at the start of the text, so a log line
                // that merely mentions "error:" further on is accepted.
                const std::string text = entry.get<std::string>();
                EXPECT_TRUE(text.rfind("warning:", 0) != 0 && text.rfind("error:", 0) != 0) << text;
            }
        }
        return snapshots;
    }

    // The last snapshot of a run that must have taken at least one.
    Json Last(const std::string& events) {
        std::vector<Json> snapshots = Run(events);
        if (snapshots.empty()) {
            ADD_FAILURE() << "no snapshot";
            return Json::object();
        }
        return snapshots.back();
    }

    // Takes the first node with this path ending that has text. The fallback equals none of the
    // expected lines, so comparing it with one of them fails with a readable value.
    static std::string Body(const Json& snapshot) {
        for (const Json& node : snapshot["nodes"]) {
            const std::string path = node["path"].get<std::string>();
            if (path.ends_with("DialoguePanel/Body") && node["text"].is_string()) return node["text"];
        }
        return "(no line)";
    }

    // A missing field and a null field both mean that no page is open. The missing one must be
    // tested first, because operator[] on a const Json needs the key to exist.
    static std::string Overlay(const Json& snapshot) {
        // The title screen has no story, and no overlay field.
        if (!snapshot.contains("overlay") || snapshot["overlay"].is_null()) return "none";
        return snapshot["overlay"].get<std::string>();
    }

    // The part may stand anywhere in the path, so one call gathers the texts of all rows of a
    // list, in snapshot order. Nodes without a string text are left out, so an empty result can
    // also mean that the node is there with no text.
    static std::vector<std::string> Texts(const Json& snapshot, const std::string& pathPart) {
        std::vector<std::string> texts;
        for (const Json& node : snapshot["nodes"]) {
            if (node["path"].get<std::string>().find(pathPart) != std::string::npos &&
                node["text"].is_string())
                texts.push_back(node["text"]);
        }
        return texts;
    }

    // Looks in the fixture's own folder, not in options.dataFolder, so it says nothing about runs
    // made after a test has changed that option.
    bool DataFile(std::string_view name) const {
        return std::filesystem::is_regular_file(data.Path() / name);
    }

    TestSupport::TempFolder data;
    // Passed unchanged to each run, so a change made inside a test holds for the rest of it; the
    // skip test uses this to switch to a fresh data folder.
    GameSessionOptions options;
};

// Each input gets a run of its own, starting at Line1. Expecting exactly Line2 also catches an
// input that is taken twice, since that would go on to Line3.
TEST_F(GalgameStoryReadingTest, EveryAdvanceInputMovesOnOneLineWhereNoControlTakesIt) {
    // The stage point lies above the dialogue box, on the background.
    for (const char* input :
         {"key Space", "key Return", "key KeypadEnter", "key PageDown", "wheel -1", "click-at 960 800"}) {
        Json shown = Last(std::string("snapshot\n") + input + "\nwait 3\nsnapshot\n");
        EXPECT_EQ(Body(shown), Line2) << input;
        EXPECT_EQ(Overlay(shown), "none") << input;
    }
}

// Calls RunHeadless itself, because Run would end the opening with its own Space before the tested
// input came. The events take one snapshot, so the whole output parses as a single JSON value.
TEST_F(GalgameStoryReadingTest, AClickSpaceOrEscapeEndsTheOpeningAnimation) {
    // Left alone, the opening runs 12 seconds: three seconds after the input the first line must be there.
    for (const char* input : {"key Space", "key Escape", "click-at 300 800", "right-click"}) {
        std::istringstream in(std::string("wait 0.2\n") + input + "\nwait 3\nsnapshot\n");
        std::ostringstream out, err;
        {
            LogCapture quiet;
            ASSERT_EQ(RunHeadless(options, "-", in, out, err), 0) << err.str();
        }
        // Escape and the right click end it too, rather than opening the menu over it.
        Json shown = Json::parse(out.str());
        EXPECT_EQ(Body(shown), Line1) << input;
        EXPECT_EQ(Overlay(shown), "none") << input;
    }
}

TEST_F(GalgameStoryReadingTest, AnAdvanceWhileTypingShowsTheLineWholeFirst) {
    // The first Space moves to Line2, and 0.1 seconds later that line is still typing. The second
    // Space must complete it rather than go on, so the body is still Line2 afterwards.
    std::vector<Json> snapshots = Run("key Space\nwait 0.1\nsnapshot\nkey Space\nsnapshot\n");
    ASSERT_EQ(snapshots.size(), 2u);
    EXPECT_TRUE(snapshots[0]["dialogue"]["typing"].get<bool>());
    EXPECT_FALSE(snapshots[1]["dialogue"]["typing"].get<bool>());
    EXPECT_EQ(Body(snapshots[1]), Line2);
    // The click-to-continue mark waits with the whole line, not with one still typing.
    EXPECT_TRUE(Texts(snapshots[0], "ContinueMark").empty());
    // This run starts again at Line1, which is whole after the opening's wait. The snapshot right
    // after Space then finds the next line still typing, so the mark has gone.
    std::vector<Json> later = Run("snapshot\nkey Space\nsnapshot\n");
    ASSERT_EQ(later.size(), 2u);
    EXPECT_EQ(Texts(later[0], "ContinueMark"), std::vector<std::string>{"▼"});
    EXPECT_TRUE(Texts(later[1], "ContinueMark").empty());
}

TEST_F(GalgameStoryReadingTest, InputsOpenAndCloseTheMenuAndTheBacklog) {
    // The input in open must bring up the page named by overlay, and close must take it away
    // again. The two need not be the same key: L opens the backlog and Escape closes it.
    struct Case {
        const char* open;
        const char* overlay;
        const char* close;
    };
    const Case cases[] = {
        {"key Escape", "menu", "key Escape"}, {"right-click", "menu", "right-click"},
        {"key L", "backlog", "key Escape"},   {"key PageUp", "backlog", "right-click"},
        {"wheel 1", "backlog", "wheel -1"},  // down past the end of the backlog closes it
    };
    for (const Case& c : cases) {
        std::vector<Json> snapshots = Run(std::string(c.open) + "\nsnapshot\n" + c.close + "\nsnapshot\n");
        ASSERT_EQ(snapshots.size(), 2u);
        EXPECT_EQ(Overlay(snapshots[0]), c.overlay) << c.open;
        EXPECT_EQ(Overlay(snapshots[1]), "none") << c.open << " then " << c.close;
        // Neither opening nor closing moved the story on.
        EXPECT_EQ(Body(snapshots[1]), Line1) << c.open;
    }
}

TEST_F(GalgameStoryReadingTest, AdvanceInputsGoToTheOpenPageNotToTheStory) {
    // A, Tab and F9 start auto mode, skipping and quick load when the story has the input.
    // Checking the mode as well as the line shows that the first two did not get through the menu.
    for (const char* input : {"key Space", "key Return", "click-at 300 800", "key A", "key Tab", "key F9"}) {
        Json shown = Last(std::string("key Escape\n") + input + "\nwait 1\nsnapshot\n");
        EXPECT_EQ(Overlay(shown), "menu") << input;
        EXPECT_EQ(Body(shown), Line1) << input;
        EXPECT_EQ(shown["mode"], "normal") << input;
    }
}

TEST_F(GalgameStoryReadingTest, EachMenuEntryDoesWhatItSays) {
    // The events are played after Escape has opened the menu. The scene is checked beside the
    // overlay because returning to the title shows up as the scene Cover with no overlay, while
    // MenuContinue gives the same overlay in the story's scene.
    struct Case {
        const char* events;
        const char* overlay;
        const char* scene;
    };
    const Case cases[] = {
        {"click MenuContinue", "none", "LunveroDirectorCut"},
        {"click MenuSave", "save", "LunveroDirectorCut"},
        {"click MenuLoad", "load", "LunveroDirectorCut"},
        {"click MenuBacklog", "backlog", "LunveroDirectorCut"},
        {"click MenuSettings", "settings", "LunveroDirectorCut"},
        {"click MenuSettings\nkey Escape", "menu", "LunveroDirectorCut"},
        {"click MenuReturnToTitle", "confirm", "LunveroDirectorCut"},
        {"click MenuReturnToTitle\nclick ConfirmNo", "menu", "LunveroDirectorCut"},
        {"click MenuQuitGame", "confirm", "LunveroDirectorCut"},
        {"click MenuReturnToTitle\nclick ConfirmYes\nwait 0.5", "none", "Cover"},
    };
    for (const Case& c : cases) {
        Json shown = Last(std::string("key Escape\n") + c.events + "\nsnapshot\n");
        EXPECT_EQ(Overlay(shown), c.overlay) << c.events;
        EXPECT_EQ(shown["scene"], c.scene) << c.events;
    }
}

TEST_F(GalgameStoryReadingTest, LeavingForTheTitleOrQuittingWritesTheAutoSlotFirst) {
    Run("key Escape\nclick MenuReturnToTitle\nclick ConfirmYes\nwait 0.5\n");
    EXPECT_TRUE(DataFile(GalgameSaveService::AutoSaveFileName));
    // Without this the file from the first run would satisfy the check after the second, even if
    // quitting wrote nothing.
    std::filesystem::remove(data.Path() / GalgameSaveService::AutoSaveFileName);

    // The snapshot stands after the confirmed quit, so it must never be taken; an empty result is
    // how the test knows that the run ended there.
    std::vector<Json> snapshots =
        Run("key Space\nwait 3\nkey Escape\nclick MenuQuitGame\nclick ConfirmYes\nsnapshot\n");
    EXPECT_TRUE(snapshots.empty()) << "the run goes on after quitting";
    EXPECT_TRUE(DataFile(GalgameSaveService::AutoSaveFileName));
    EXPECT_TRUE(DataFile(GalgameFramework::GalgameReadLineStore::FileName));
    // The auto slot is a save like the numbered ones, at the line it was written on.
    ScopedDataDirectory folder(data.Path());
    GalgameFramework::GalgameSaveData saved;
    // The service is given a slot and no path, so the scoped data directory has to be in place
    // before this call for it to read the test's folder.
    ASSERT_TRUE(GalgameSaveService().TryLoad(GalgameSaveService::AutoSlot, saved));
    EXPECT_EQ(saved.scriptResourcePath, "Galgame/Scripts/demo");
    EXPECT_GT(saved.commandIndex, 0);
}

TEST_F(GalgameStoryReadingTest, QuickSaveAndQuickLoadGoBackToTheSavedLine) {
    // F5 saves on Line2, Space goes on to the following line and F9 must come back, so the last
    // snapshot shows Line2 again.
    Json shown = Last("key Space\nwait 3\nkey F5\nkey Space\nwait 3\nsnapshot\nkey F9\nwait 3\nsnapshot\n");
    EXPECT_TRUE(DataFile(GalgameSaveService::QuickSaveFileName));
    EXPECT_EQ(Body(shown), Line2);
    EXPECT_EQ(Overlay(shown), "none");

    // The load page lists the quick and auto slots after the numbered cards; the save page does not.
    std::vector<Json> pages =
        Run("key Space\nwait 3\nkey F5\nkey Space\nwait 3\nkey Escape\nclick MenuSave\nsnapshot\n"
            "key Escape\nkey Escape\nclick MenuLoad\nsnapshot\nclick QuickSaveSlot\nwait 3\nsnapshot\n");
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_TRUE(Texts(pages[0], "QuickSaveSlot").empty());
    const std::vector<std::string> quick = Texts(pages[1], "QuickSaveSlot/Label");
    ASSERT_EQ(quick.size(), 1u);
    EXPECT_TRUE(quick[0].starts_with("快速存档\n")) << quick[0];
    // Nothing in this test writes the auto slot, so its card has to say that it is empty and
    // cannot be loaded.
    EXPECT_EQ(Texts(pages[1], "AutoSaveSlot/Label"), std::vector<std::string>{"自动存档\n空存档\n不可读取"});
    // Clicking the quick card loads it: the story had gone one line past the save and is back at
    // Line2.
    EXPECT_EQ(Body(pages[2]), Line2);
}

TEST_F(GalgameStoryReadingTest, HidingTheBoxLastsUntilTheNextInputWhichDoesNothingElse) {
    for (const char* hide : {"key H", "middle-click"}) {
        std::vector<Json> snapshots = Run(std::string(hide) + "\nsnapshot\nkey Space\nwait 0.1\nsnapshot\n");
        ASSERT_EQ(snapshots.size(), 2u);
        EXPECT_EQ(Body(snapshots[0]), Line1) << hide;
        // The box is there but fully transparent while hidden.
        bool transparent = false;
        // Index 3 of the colour is its alpha. The flag starts as false, so the check also fails if
        // the snapshot has no such node.
        for (const Json& node : snapshots[0]["nodes"]) {
            if (node["path"].get<std::string>().ends_with("DialoguePanel/Body"))
                transparent = node["color"][3] == 0;
        }
        EXPECT_TRUE(transparent) << hide;
        // The Space that brings the box back must not advance as well, so the line is still Line1.
        EXPECT_EQ(Body(snapshots[1]), Line1) << hide;
    }
}

TEST_F(GalgameStoryReadingTest, AutoModeMovesOnByItselfAndAClickStopsIt) {
    std::vector<Json> snapshots = Run("key A\nsnapshot\nwait 12\nsnapshot\nkey Space\nsnapshot\n");
    ASSERT_EQ(snapshots.size(), 3u);
    EXPECT_EQ(snapshots[0]["mode"], "auto");
    EXPECT_EQ(Texts(snapshots[0], "ReadingModeMark"), std::vector<std::string>{"AUTO"});
    // How many lines pass in 12 seconds depends on typing and waiting times, so the test asks only
    // that the story has left Line1.
    EXPECT_NE(Body(snapshots[1]), Line1);
    EXPECT_EQ(snapshots[2]["mode"], "normal");
    EXPECT_TRUE(Texts(snapshots[2], "ReadingModeMark").empty());
}

TEST_F(GalgameStoryReadingTest, SkipRunsThroughReadLinesAndStopsAtTheFirstUnreadOne) {
    // The first run reads three lines; the next skips back to the fourth in well under a second.
    Run("key Space\nwait 3\nkey Space\nwait 3\nkey Space\nwait 3\nkey Escape\nclick MenuQuitGame\nclick "
        "ConfirmYes\n");
    // This run needs the read-line file that the first one left in the data folder when it quit
    // through the menu; without it skipping would stop at Line2.
    std::vector<Json> snapshots = Run("key Tab\nsnapshot\nwait 1\nsnapshot\n");
    ASSERT_EQ(snapshots.size(), 2u);
    EXPECT_EQ(snapshots[0]["mode"], "skip");
    EXPECT_EQ(Texts(snapshots[0], "ReadingModeMark"), std::vector<std::string>{"SKIP"});
    EXPECT_EQ(snapshots[1]["mode"], "normal");
    // The fourth line's text is not kept as a constant, so the three known lines are ruled out
    // instead.
    const std::string fourth = Body(snapshots[1]);
    EXPECT_NE(fourth, Line1);
    EXPECT_NE(fourth, Line2);
    EXPECT_NE(fourth, Line3);

    // Unread lines stop it at once after the line it started on; held Control skips while held.
    TestSupport::TempFolder fresh;
    options.dataFolder = fresh.Path();
    // Tab leaves Line1, meets Line2 unread in the fresh folder and stops there, back in normal
    // mode.
    Json once = Last("key Tab\nwait 1\nsnapshot\n");
    EXPECT_EQ(Body(once), Line2);
    EXPECT_EQ(once["mode"], "normal");
    // Control is sent as separate down and up events, and the mode must follow both at once, with
    // no wait before either snapshot.
    std::vector<Json> held = Run("key-down Control\nsnapshot\nkey-up Control\nsnapshot\n");
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0]["mode"], "skip");
    EXPECT_EQ(held[1]["mode"], "normal");
}

TEST_F(GalgameStoryReadingTest, SkipUnreadTextFromTheSettingsRunsOnToTheNextQuestion) {
    // SettingRaise4 is the control that turns skipUnreadText on, as the loaded preferences confirm
    // below. The two Escapes close the settings and then the menu, because Tab does nothing in the
    // story while a page is open.
    Json shown = Last(
        "key Escape\nclick MenuSettings\nclick SettingRaise4\nkey Escape\nkey Escape\nkey Tab\nwait "
        "5\nsnapshot\n");
    EXPECT_EQ(shown["mode"], "normal");
    // Line2 is where skipping would have stopped with the setting off.
    EXPECT_NE(Body(shown), Line2);
    ScopedDataDirectory folder(data.Path());
    const auto preferences = GalgameFramework::GalgamePreferences::Load();
    EXPECT_TRUE(preferences.skipUnreadText);
    EXPECT_FALSE(preferences.lettersPerSecond.has_value()) << "text speed stays unset until moved";
}

TEST_F(GalgameStoryReadingTest, RollbackReturnsToAShownLineAndTheBacklogListsWhatWasSaid) {
    // Three lines shown; the first row's "回到这里" goes back two lines.
    std::vector<Json> snapshots =
        Run("key Space\nwait 3\nkey Space\nwait 3\nkey L\nsnapshot\nclick BacklogRollback\nwait 3\nsnapshot\n"
            "key L\nsnapshot\n");
    ASSERT_EQ(snapshots.size(), 3u);
    const std::vector<std::string> said = Texts(snapshots[0], "BacklogLine");
    ASSERT_EQ(said.size(), 3u);
    EXPECT_EQ(said[0], Line1);
    EXPECT_EQ(said[2], "校医：" + Line3);
    // Each shown line has its own button under the same name; the click in the events goes to the
    // first of them.
    EXPECT_EQ(Texts(snapshots[0], "BacklogRollback").size(), 3u);
    EXPECT_EQ(Body(snapshots[1]), Line1);
    EXPECT_EQ(Overlay(snapshots[1]), "none");
    // Going back also shortens the backlog: the two lines after Line1 are no longer listed.
    EXPECT_EQ(Texts(snapshots[2], "BacklogLine"), std::vector<std::string>{Line1});
}

}  // namespace

namespace {

// Matches the end of the path and takes the first such node. A missing node is reported as a
// failure, since the returned false alone would let an EXPECT_FALSE pass.
bool Interactable(const Json& snapshot, const std::string& pathEnd) {
    for (const Json& node : snapshot["nodes"]) {
        if (node["path"].get<std::string>().ends_with(pathEnd)) return node["interactable"].get<bool>();
    }
    ADD_FAILURE() << "no node " << pathEnd;
    return false;
}

// The log counts slots from 0, so slot 0 is the one behind the button SaveSlot1. The sum runs over
// all snapshots and relies on a log line appearing in just one of them: with ConfirmNo the count
// must be 1 although two snapshots follow the save.
int SavesToFirstSlot(const std::vector<Json>& snapshots) {
    int saves = 0;
    for (const Json& snapshot : snapshots) {
        for (const Json& entry : snapshot["log"])
            saves += entry.get<std::string>().find("saved to slot 0") != std::string::npos;
    }
    return saves;
}

}  // namespace

TEST_F(GalgameStoryReadingTest, OverwritingASlotAsksYesOrNoFirst) {
    // The first click saves into the empty slot; the second asks on the menu's confirmation page, over the
    // save page, and each answer leaves the save page open.
    struct Case {
        const char* answer;
        // Includes the first save into the empty slot, so Yes gives 2 and the three ways of
        // declining leave it at 1.
        int saves;
    };
    const Case cases[] = {
        {"click ConfirmYes", 2}, {"click ConfirmNo", 1}, {"key Escape", 1}, {"right-click", 1}};
    for (const Case& c : cases) {
        // Each case starts with no save.
        for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
            std::filesystem::remove_all(entry.path());
        std::vector<Json> pages = Run(std::string("key Escape\nclick MenuSave\nclick SaveSlot1\nsnapshot\n") +
                                      "click SaveSlot1\nsnapshot\n" + c.answer + "\nsnapshot\n");
        ASSERT_EQ(pages.size(), 3u);
        // at(0) throws if the label is missing, which the test framework reports as a failure,
        // where [0] would be undefined behaviour.
        EXPECT_TRUE(Texts(pages[0], "SaveSlot1/Label").at(0).ends_with("点击覆盖")) << c.answer;
        EXPECT_EQ(Overlay(pages[1]), "confirm") << c.answer;
        EXPECT_EQ(Texts(pages[1], "ConfirmQuestion"), std::vector<std::string>{"覆盖存档 1？"});
        EXPECT_EQ(Overlay(pages[2]), "save") << c.answer;
        EXPECT_EQ(SavesToFirstSlot(pages), c.saves) << c.answer;
    }
}

TEST_F(GalgameStoryReadingTest, SaveButtonsLookDisabledWhileTheBlockerCoversThem) {
    // Auto mode plays on unattended, and 70 seconds must be enough to reach the first choice,
    // where the story waits for an answer. A longer stretch of story before that choice would need
    // a longer wait here.
    std::vector<Json> pages = Run("snapshot\nkey A\nwait 70\nsnapshot\n");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(Interactable(pages[0], "DialogueActions/SaveButton"));
    // At the first choice the blocker covers 【存档】【读取】: they look disabled.
    EXPECT_FALSE(Interactable(pages[1], "DialogueActions/SaveButton"));
    EXPECT_FALSE(Interactable(pages[1], "DialogueActions/LoadButton"));
}
