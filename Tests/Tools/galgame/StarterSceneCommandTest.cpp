// `galgame create-starter-scene` run as an author runs it, and the scene it writes played headless.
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

// Writes the starter scene with the command line tool, compares it with the copy kept in the
// source tree, and plays it in a headless run driven by an events file. ShippedScene gives an
// empty string when that copy cannot be read, so the first test checks for this before it
// compares. TextsAt picks texts out of the JSON snapshots the run prints, which is how the play
// test sees the speaker, the line and the choices. The last test covers refused arguments and the
// replacing of an existing file.
std::string ShippedScene() {
    return Engine::ReadWholeFile(std::filesystem::path(GALGAME_SOURCE_DIR) /
                                 "Assets/Scenes/LunveroDirectorCut.json")
        .value_or("");
}

// The texts of the snapshot's nodes whose path ends in `suffix`.
std::vector<std::string> TextsAt(const Engine::Json& snapshot, std::string_view suffix) {
    std::vector<std::string> texts;
    for (const Engine::Json& node : snapshot["nodes"]) {
        // Matching by the end of the path spares the tests the names of the outer nodes. Nodes
        // whose text is not a string are passed over before the text is read as one.
        if (node["path"].get<std::string>().ends_with(suffix) && node["text"].is_string())
            texts.push_back(node["text"].get<std::string>());
    }
    // Texts keep the order of the nodes in the snapshot, so the choices can be compared as an
    // ordered list.
    return texts;
}

}  // namespace

TEST(StarterSceneCommandTest, WritesTheShippedStorySceneMakingItsFolder) {
    TempFolder folder;
    // Neither MyGame nor Scenes exists yet, so the command has to create two levels of folders.
    const std::filesystem::path file = folder.Path() / "MyGame" / "Scenes" / "LunveroDirectorCut.json";
    ToolRun run = RunGalgameTool({"create-starter-scene", file.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find(file.string()), std::string::npos) << run.out;
    const std::string shipped = ShippedScene();
    // Needed before the comparison below: both sides fall back to an empty string, and two
    // unreadable files would otherwise compare as equal.
    ASSERT_FALSE(shipped.empty());
    // Compared whole; a difference is told in one line rather than as two copies of the scene.
    EXPECT_TRUE(Engine::ReadWholeFile(file).value_or("") == shipped)
        << "the shipped scene is out of date: galgame create-starter-scene --force "
           "Assets/Scenes/LunveroDirectorCut.json";
}

// A game folder of the written scene alone, with a small script: it loads, plays a line and a choice, and
// nothing is logged on the way (no unknown field, missing reference, missing view or missing resource).
TEST(StarterSceneCommandTest, TheWrittenScenePlaysWithoutAnyLogLine) {
    TempFolder game;
    TempFolder data;
    // The file's name becomes the scene's name: Story.json is reported as \"Story\" in the
    // snapshots.
    ASSERT_EQ(RunGalgameTool({"create-starter-scene", (game.Path() / "Scenes/Story.json").string()}).status,
              0);
    game.Write("Scenes/scenes.json", R"({"scenes": ["Story.json"]})");
    game.Write(
        "Resources/Galgame/Scripts/demo.txt",
        "# start\n林晓: 早上好。\n旁白: 雨停了。\n@choice \"去图书馆\" -> library\n@choice \"回家\" -> home\n"
        "# library\n林晓: 走吧。\n@end\n# home\n@end\n");
    // An empty object is enough for each config; the file has to exist so that no missing resource
    // is logged.
    for (const char* config :
         {"CharacterPortraitConfig", "HotspotConfig", "CollectionConfig", "DialogueUiConfig"})
        game.Write(std::string("Resources/Galgame/Config/") + config + ".json", "{}");
    // Each font file holds its own name as plain text rather than font data; the headless run must
    // still log nothing about it.
    for (const char* font : {"dialogue_regular", "dialogue_bold", "dialogue_heavy"})
        game.Write(std::string("Resources/Galgame/Fonts/") + font + ".ttf", font);
    // Three snapshots are taken. The first shows 早上好。; one click moves on to 雨停了。 and a second
    // click to the choice, which is the second snapshot. Picking 去图书馆 leads to 走吧。, the third.
    const std::filesystem::path events = game.Write("events.txt",
                                                    "wait 2\nsnapshot\nclick AdvanceButton\nwait 2\nclick "
                                                    "AdvanceButton\nsnapshot\nclick-text 去图书馆\nwait 2\n"
                                                    "snapshot\n");

    ToolRun run = RunGalgameTool({"run", "--headless", "--game", game.Path().string(), "--data-dir",
                                  data.Path().string(), "--events", events.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::vector<Engine::Json> snapshots;
    std::istringstream lines(run.out);
    // Standard output carries one JSON object per line, one for each snapshot event.
    for (std::string line; std::getline(lines, line);) snapshots.push_back(Engine::Json::parse(line));
    // Asserted rather than expected, since the checks below read elements 0 to 2.
    ASSERT_EQ(snapshots.size(), 3u) << run.out;
    for (const Engine::Json& snapshot : snapshots)
        EXPECT_EQ(snapshot["log"], Engine::Json::array()) << snapshot["log"];
    // What the story writes as it closes goes to the data folder given, not to the player's own.
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "galgame_read_lines.txt"));

    EXPECT_EQ(snapshots[0]["scene"], "Story");
    EXPECT_EQ(TextsAt(snapshots[0], "DialoguePanel/Body"), std::vector<std::string>{"早上好。"});
    EXPECT_EQ(TextsAt(snapshots[0], "SpeakerNamePlate/Speaker"), std::vector<std::string>{"林晓"});
    // Both options appear under the template's name, so one suffix finds the two labels in script
    // order.
    const std::vector<std::string> choices = TextsAt(snapshots[1], "ChoiceButtonTemplate/Label");
    EXPECT_EQ(choices, (std::vector<std::string>{"去图书馆", "回家"}));
    EXPECT_EQ(TextsAt(snapshots[2], "DialoguePanel/Body"), std::vector<std::string>{"走吧。"});
    // Once an option is taken, no choice label may remain beside the next line.
    EXPECT_TRUE(TextsAt(snapshots[2], "ChoiceButtonTemplate/Label").empty());
}

TEST(StarterSceneCommandTest, RefusesBadArgumentsAndKeepsAnExistingFileUnlessForced) {
    TempFolder folder;
    const std::filesystem::path existing = folder.Write("Scenes/Edited.json", "{\"nodes\": []}\n");
    // A plain file used below as if it were a folder, so that writing Story.json inside it has to
    // fail.
    const std::filesystem::path blocked = folder.Write("blocker", "a file, not a folder");
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string errorPart;
    };
    // Status 2 stands for arguments the command does not accept, and 1 for a file it could not or
    // would not write. The relative names a.json and b.json occur only in rows refused for their
    // usage.
    const std::vector<Case> cases = {
        {{}, 2, "usage: galgame create-starter-scene [--force] FILE"},
        {{"a.json", "b.json"}, 2, "usage:"},
        {{"--frce", "a.json"}, 2, "usage:"},
        {{existing.string()}, 1, "already exists; pass --force to replace it"},
        {{(blocked / "Story.json").string()}, 1, "cannot write"},
    };
    for (const Case& test : cases) {
        std::vector<std::string> arguments = {"create-starter-scene"};
        arguments.insert(arguments.end(), test.arguments.begin(), test.arguments.end());
        ToolRun run = RunGalgameTool(arguments);
        EXPECT_EQ(run.status, test.status) << run.err;
        EXPECT_NE(run.err.find(test.errorPart), std::string::npos) << run.err;
        // Refusals go to standard error alone; the path is printed on standard output when a scene
        // is written.
        EXPECT_EQ(run.out, "");
    }
    // The fourth row named this file without --force, so its content must have survived.
    EXPECT_EQ(Engine::ReadWholeFile(existing).value_or(""), "{\"nodes\": []}\n");

    ToolRun forced = RunGalgameTool({"create-starter-scene", "--force", existing.string()});
    EXPECT_EQ(forced.status, 0) << forced.err;
    // The forced run must replace the edited content with the complete scene.
    EXPECT_TRUE(Engine::ReadWholeFile(existing).value_or("") == ShippedScene());
}
