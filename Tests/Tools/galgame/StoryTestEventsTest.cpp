// The author's test events (advance, advance-until, expect), the story fields of the snapshot, the story
// start options and `galgame test`, run through the built tool on a small story of the starter scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Core/RecordJson.h"
#include "Engine/Resources/ResourceStore.h"
#include "Support/TempFolder.h"
#include "Support/ToolRun.h"

using TestSupport::RunGalgameTool;
using TestSupport::TempFolder;
using TestSupport::ToolRun;

namespace {

// Plays this story with the galgame tool, driven by event files, and checks the exit status, the
// error messages, the snapshots and the log. The fixture builds a game folder with a title scene
// and the story scene; Run writes the events and starts the tool, and LastSnapshot reads the final
// snapshot from its output. Expected places such as demo:5 count the lines of this text from 1, so
// a line added here shifts them. The last test leaves Run aside and uses the `test` command on
// event files in the game's own Tests folder.
constexpr const char* Story =
    "# start\n"
    "林晓: 早上好。\n"
    "@set mood happy\n"
    "雨停了。\n"
    "@choice \"去图书馆\" -> library\n"
    "@choice \"回家\" -> home if mood == sad\n"
    "# library\n"
    "@input \"暗号\" 雨 right wrong\n"
    "# right\n"
    "林晓: 对了。\n"
    "@end\n"
    "# wrong\n"
    "林晓: 不对。\n"
    "@end\n"
    "# home\n"
    "到家了。\n"
    "@end\n"
    "# map\n"
    "@hotspot \"门\" 0.1 0.1 0.3 0.3 -> home\n";

// GoogleTest builds a new fixture for each test, so the two folders are shared by the runs within
// one test but not between tests.
class StoryTestEventsTest : public ::testing::Test {
protected:
    StoryTestEventsTest() {
        // EXPECT_EQ is used because the ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_EQ(
            RunGalgameTool({"create-starter-scene", (game.Path() / "Scenes/Story.json").string()}).status, 0);
        // Title comes first, so a run has to find or be told the story scene instead of taking the
        // first in the list.
        game.Write("Scenes/scenes.json", R"({"scenes": ["Title.json", "Story.json"]})");
        game.Write("Scenes/Title.json",
                   R"({"nodes": [{"name": "Canvas", "components": [{"type": "Canvas"}]}]})");
        game.Write("Resources/Galgame/Scripts/demo.txt", Story);
        for (const char* config :
             {"CharacterPortraitConfig", "HotspotConfig", "CollectionConfig", "DialogueUiConfig"})
            game.Write(std::string("Resources/Galgame/Config/") + config + ".json", "{}");
        // The contents are just the names; the files are there so that no missing font is logged,
        // which \"expect log clean\" would report.
        for (const char* font : {"dialogue_regular", "dialogue_bold", "dialogue_heavy"})
            game.Write(std::string("Resources/Galgame/Fonts/") + font + ".ttf", font);
    }

    // Runs `events` headless in the story scene, with `extra` options after the usual ones.
    ToolRun Run(const std::string& events, std::vector<std::string> extra = {}) {
        // Each run overwrites the same file, and its name, events.txt, is what failure messages
        // begin their place with.
        const std::filesystem::path file = game.Write("events.txt", events);
        std::vector<std::string> arguments{
            "run",        "--headless",         "--game",   game.Path().string(),
            "--data-dir", data.Path().string(), "--events", file.string()};
        // The default applies only when no options are given. A caller that passes --label
        // therefore also drops --scene Story, and the tool has to find the story scene itself.
        if (extra.empty()) extra = {"--scene", "Story"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return RunGalgameTool(arguments);
    }

    // Parses each line and keeps the last. If the run printed nothing, the result is a default
    // value that has none of the fields the tests compare.
    static Engine::Json LastSnapshot(const ToolRun& run) {
        std::istringstream lines(run.out);
        Engine::Json last;
        for (std::string line; std::getline(lines, line);) last = Engine::Json::parse(line);
        return last;
    }

    TempFolder game;
    // Kept apart from the game folder; the runs of one test share it, which is how a second run
    // finds the first one's log.
    TempFolder data;
};

}  // namespace

TEST_F(StoryTestEventsTest, EventsAndExpectationsThatHold) {
    const char* cases[] = {
        "expect scene Story\nexpect speaker 林晓\nexpect line 早上好。\nexpect log clean",
        "advance\nexpect speaker\nexpect line 雨停了。\nexpect variable mood happy",
        "advance-until text 雨停\nexpect variable weather",  // an unset variable reads as empty
        "advance-until choice\nexpect choice 去图书馆\nexpect shows 去图书馆\nexpect absent 回家",
        "advance-until choice\nclick ChoiceButtonTemplate#1\nadvance-until input\nexpect absent 早上好",
        "advance-until choice\nclick-text 去图书馆\nadvance-until input\nclick AnswerField\ntype 雨\n"
        "key Return\nadvance-until label right\nexpect label right\nexpect line 对了。\nadvance-until "
        "end\nexpect log clean",
        "advance-until choice\nclick-text 去图书馆\nadvance-until input\nclick AnswerField\ntype 晴\n"
        "key Return\nadvance-until text 不对\nexpect speaker 林晓",
    };
    for (const char* events : cases) {
        ToolRun run = Run(events);
        EXPECT_EQ(run.status, 0) << events << "\n" << run.err;
    }
}

TEST_F(StoryTestEventsTest, AFailingEventNamesItsLineAndWhatWasFound) {
    struct Case {
        const char* events;
        const char* message;
    };
    // Each message starts with the line of the failing event, counted from 1, followed by the
    // event itself and what was found. Some are cut short, since the check looks for a part of the
    // output. The reported demo:5 is the first option's line, where the story waits.
    // ChoiceButtonTemplate#2 fails because the second option is not offered.
    const Case cases[] = {
        {"expect speaker 若溪", ":1: expect speaker 若溪: the speaker is \"林晓\", not \"若溪\""},
        {"expect line 晚上好。", ":1: expect line 晚上好。: the line is \"早上好。\", not \"晚上好。\""},
        {"advance-until choice\nexpect line 早上好。", ":2: expect line 早上好。: no dialogue line is shown"},
        {"expect shows 图书馆", ":1: expect shows 图书馆: no active text contains \"图书馆\""},
        {"advance-until choice\nexpect absent 去图书馆",
         ":2: expect absent 去图书馆: an active text contains"},
        {"expect sprite UI/none", ":1: expect sprite UI/none: no active image shows \"UI/none\""},
        {"expect scene Title", ":1: expect scene Title: the scene is \"Story\", not \"Title\""},
        {"advance\nexpect variable mood sad", ":2: expect variable mood sad: variable \"mood\" is \"happy\""},
        {"advance-until choice\nexpect choice 回家",
         ":2: expect choice 回家: \"回家\" is not offered (offered: 去图书馆)"},
        {"expect log", ":1: expect log: expected \"log clean\""},
        {"expect label home", ":1: expect label home: the label is \"start\", not \"home\""},
        {"advance-until input",
         ":1: advance-until input: the story stopped at a choice (label start, demo:5)"},
        {"advance-until choice\nadvance", ":2: advance: the story waits at a choice (label start, demo:5)"},
        {"advance-until choice\nclick ChoiceButtonTemplate#2",
         ":2: click ChoiceButtonTemplate#2: only 1 nodes"},
        {"advance-until label nowhere", ":1: advance-until label nowhere: the story stopped at a choice"},
    };
    for (const Case& c : cases) {
        ToolRun run = Run(c.events);
        EXPECT_EQ(run.status, 1) << c.events;
        // The file name is joined on here, which pins the message to the form events.txt:LINE:.
        EXPECT_NE(run.err.find(std::string("events.txt") + c.message), std::string::npos) << c.events << "\n"
                                                                                          << run.err;
    }
}

// A scene may follow the story's end, so waiting for one runs on through the end, until the bound.
TEST_F(StoryTestEventsTest, AdvanceUntilGivesUpAtItsBoundSayingWhere) {
    ToolRun run = Run("advance-until end\nadvance-until scene Title", {"--label", "home"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(
        run.err.find("events.txt:2: advance-until scene Title: not reached within 5000 steps (label home, "
                     "demo:17)"),
        std::string::npos)
        << run.err;
}

TEST_F(StoryTestEventsTest, TheSnapshotCarriesTheStoryFields) {
    // Taken before any waiting, so the line is still being typed; the text field nevertheless
    // holds the complete line.
    Engine::Json first = LastSnapshot(Run("snapshot"));
    EXPECT_EQ(first["dialogue"],
              Engine::Json::parse(R"({"speaker": "林晓", "text": "早上好。", "typing": true})"));
    EXPECT_EQ(first["label"], "start");
    EXPECT_EQ(first["line"], "demo:2");
    EXPECT_EQ(first["ended"], false);
    EXPECT_EQ(first["input"], nullptr);

    Engine::Json choice = LastSnapshot(Run("advance-until choice\nsnapshot"));
    // While a choice is open there is no dialogue at all, rather than the last line spoken.
    EXPECT_EQ(choice["dialogue"], nullptr);
    // 回家 is left out because its condition fails: the list holds what the player can pick.
    EXPECT_EQ(choice["choices"], Engine::Json::parse(R"(["去图书馆"])"));
    EXPECT_EQ(choice["variables"], Engine::Json::parse(R"({"mood": "happy"})"));

    Engine::Json input =
        LastSnapshot(Run("advance-until choice\nclick-text 去图书馆\nadvance-until input\nsnapshot"));
    // The comparison is with the whole object, so the prompt must be its only field and the answer
    // must not appear.
    EXPECT_EQ(input["input"], Engine::Json::parse(R"({"prompt": "暗号"})"));
    EXPECT_EQ(input["label"], "library");
}

TEST_F(StoryTestEventsTest, LabelAndSetStartTheStoryWhereAsked) {
    // Without --scene the story scene is found in the build list, past the title.
    ToolRun run = Run("expect scene Story\nexpect line 到家了。\nexpect variable mood sad\nexpect log clean",
                      {"--label", "home", "--set", "mood=sad", "--set", "visits=2"});
    EXPECT_EQ(run.status, 0) << run.err;
    // No line of the story jumps to map, so the start label is the way to reach its hotspot.
    run = Run("advance-until hotspot\nsnapshot", {"--label", "map"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(LastSnapshot(run)["hotspots"], Engine::Json::parse(R"(["门"])"));
    // A wrong label does not stop the run by itself: it logs a warning and begins at the
    // configured start. The status is 1 because the log is then not clean.
    run = Run("expect log clean", {"--label", "nowhere"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Start label \"nowhere\" is not in the script"), std::string::npos) << run.err;
    // One value has no equals sign and the other has no name before it; both are usage errors,
    // with status 2.
    for (const char* refused : {"mood", "=sad"}) {
        run = Run("snapshot", {"--set", refused});
        EXPECT_EQ(run.status, 2) << refused;
        EXPECT_NE(run.err.find("--set wants NAME=VALUE"), std::string::npos) << run.err;
    }
}

// Each run writes its log to galgame.log in the data folder and keeps the run before as galgame.previous.log.
TEST_F(StoryTestEventsTest, EveryRunWritesItsLogInTheDataFolderKeepingTheOneBefore) {
    // An unknown label is a handy way to make each run log a line of its own, so the files show
    // which run wrote them.
    Run("snapshot", {"--label", "first-missing"});
    Run("snapshot", {"--label", "second-missing"});
    Run("snapshot", {"--label", "third-missing"});
    auto read = [&](const char* name) {
        return Engine::ReadWholeFile(data.Path() / name).value_or("(none)");
    };
    // The whole file is compared, so a log that kept lines of earlier runs would fail here.
    EXPECT_EQ(
        read("galgame.log"),
        "warning: Start label \"third-missing\" is not in the script; starting at the configured start.\n");
    EXPECT_NE(read("galgame.previous.log").find("second-missing"), std::string::npos);
    // One earlier run is kept, not a growing history: the third run pushes out the first one's
    // log.
    EXPECT_EQ(read("galgame.previous.log").find("first-missing"), std::string::npos);
}

TEST_F(StoryTestEventsTest, TheTestCommandRunsTheGamesTestsAndCountsThem) {
    game.Write("Tests/a_passes.events", "scene Story\nadvance-until choice\nexpect choice 去图书馆\n");
    game.Write("Tests/b_fails.events", "scene Story\n# the second line\nexpect speaker 若溪\n");
    game.Write("Tests/notes.txt", "not a test\n");
    ToolRun run = RunGalgameTool({"test", "--game", game.Path().string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("b_fails.events:3: expect speaker 若溪: the speaker is"), std::string::npos)
        << run.out;
    // The total is two, which shows that notes.txt was not taken for a test.
    EXPECT_NE(run.out.find("1 passed, 1 failed\n"), std::string::npos) << run.out;

    // Naming a file runs that one alone, so the failing test beside it is neither counted nor
    // allowed to affect the status.
    run = RunGalgameTool(
        {"test", "--game", game.Path().string(), (game.Path() / "Tests/a_passes.events").string()});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("1 passed, 0 failed\n"), std::string::npos) << run.out;

    TempFolder empty;
    // A game without tests is a failure, so a wrong folder cannot pass for a successful run.
    run = RunGalgameTool({"test", "--game", empty.Path().string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("no tests"), std::string::npos) << run.err;
    EXPECT_EQ(RunGalgameTool({"test", "--bogus"}).status, 2);
}
