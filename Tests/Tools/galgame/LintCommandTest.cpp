// `galgame lint` run as an author runs it: the shipped demo, a game with one of each mistake, bad arguments.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Support/MediaFiles.h"
#include "Support/TempFolder.h"
#include "Support/ToolRun.h"

using TestSupport::RunGalgameTool;
using TestSupport::TempFolder;

namespace {

// Splits output into lines without their line breaks. A final line break adds no empty line, so
// back() is the last line printed, and empty text gives an empty list.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

// The game folder comes from the source tree through a macro the build defines, so a mistake added
// to the shipped demo fails this test. On failure both streams are shown, since the problems
// themselves are printed to standard output.
TEST(LintCommandTest, TheShippedDemoHasNoProblems) {
    const std::string game = (std::filesystem::path(GALGAME_SOURCE_DIR) / "Assets").string();
    const auto run = RunGalgameTool({"lint", "--game", game});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "lint: no problems in " + game + "\n");
}

// Each mistake is reported once, where the author wrote it (the file and line inside an included chapter,
// not the line of the expanded script), and the run fails.
TEST(LintCommandTest, EachMistakeIsReportedWhereItWasWritten) {
    TempFolder game;
    game.Write("Resources/Galgame/Scripts/demo.txt",
               "# start\n"
               "旁白: 你好\n"
               "@include \"Galgame/Scripts/Chapters/one\"\n"
               "@bg nowhere\n"
               "@jump missing_label\n"
               "@loadscene Nowhere\n"
               "@frobnicate\n"
               "@endingcard Cover\n");
    game.Write("Resources/Galgame/Scripts/Chapters/one.txt",
               "// chapter one\n"
               "@bgm rain_loop\n"
               "@input \"问题\"\n"
               "@choice \"回去\" -> start\n"
               "@choice \"走\" -> gone\n");
    // The dialogue box's pictures are there; the collection's panel pictures are not, nor the detail
    // picture nor the icon of its one item; the hotspot config does not read.
    game.Write("Resources/Galgame/Config/CharacterPortraitConfig.json", "{}");
    game.Write("Resources/Galgame/Config/DialogueUiConfig.json", "{}");
    // These two pictures are written so that the empty dialogue config adds no problems of its own
    // to the count.
    for (const char* picture : {"dialogue_frame", "name_plate"})
        game.Write(std::string("Resources/Galgame/UI/") + picture + ".png", TestSupport::PngBytes(4, 4));
    // The item gives a detail picture but no icon. The icon is therefore looked for under a path
    // made from its id, Galgame/Items/note, and both missing pictures are reported.
    game.Write("Resources/Galgame/Config/CollectionConfig.json",
               R"({"items": [{"id": "note", "detailResourcePath": "Galgame/Items/note_detail"}]})");
    // The JSON stops inside the array, so the file cannot be parsed.
    game.Write("Resources/Galgame/Config/HotspotConfig.json", "{\"hotspots\": [");
    game.Write("Scenes/scenes.json", R"({"scenes": ["Cover.json"]})");
    // The scene is in the list and parses as JSON, but it names a component type that does not
    // exist. That shows that lint loads the scenes too and not just the scripts.
    game.Write("Scenes/Cover.json",
               R"({"nodes": [{"name": "Canvas", "components": [{"type": "Sparkle"}]}]})");

    const auto run = RunGalgameTool({"lint", "--game", game.Path().string()});
    // Status 1 means that problems were found, unlike 2, which stands for arguments the tool could
    // not use.
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    const std::vector<std::string> expected = {
        "Scenes/Cover.json: error: Scene file \"Scenes/Cover.json\", node \"Canvas\": unknown component type "
        "\"Sparkle\".",
        "Galgame/Scripts/Chapters/one.txt:3: error: @input needs more arguments: the line is skipped (write: "
        "@input \"Prompt\" answer successLabel failureLabel)",
        "Galgame/Scripts/demo.txt:7: error: unknown command @frobnicate: the line is skipped",
        "Galgame/Scripts/Chapters/one.txt:2: error: music \"rain_loop\" not found: no clip "
        "Resources/Galgame/Audio/BGM/rain_loop",
        // At the option's own line, not the group's first.
        "Galgame/Scripts/Chapters/one.txt:5: error: no label \"gone\" to go to",
        "Galgame/Scripts/demo.txt:4: error: background \"nowhere\" not found: no picture "
        "Resources/Galgame/Backgrounds/nowhere",
        "Galgame/Scripts/demo.txt:5: error: no label \"missing_label\" to go to",
        "Galgame/Scripts/demo.txt:6: error: scene \"Nowhere\" is not in Scenes/scenes.json",
        "Galgame/Config/CollectionConfig.json: warning: panel picture \"Galgame/UI/item_collection_closed\" "
        "not "
        "found: no picture Resources/Galgame/UI/item_collection_closed",
        "Galgame/Config/CollectionConfig.json: warning: panel picture \"Galgame/UI/item_collection_open\" "
        "not "
        "found: no picture Resources/Galgame/UI/item_collection_open",
        "Galgame/Config/CollectionConfig.json:1: warning: item icon \"Galgame/Items/note\" not found: no "
        "picture "
        "Resources/Galgame/Items/note",
        "Galgame/Config/CollectionConfig.json:1: warning: item detail picture \"Galgame/Items/note_detail\" "
        "not "
        "found: no picture Resources/Galgame/Items/note_detail",
    };
    // Each line must occur exactly once, so both a missing report and a repeated one fail. The
    // order of the reports is not checked.
    for (const std::string& line : expected)
        EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << line << "\nin:\n" << run.out;
    // The broken hotspot config, with its file named, and the summary with the count.
    ASSERT_FALSE(lines.empty());
    // Just the start of this line is compared; the rest of the message may change without breaking
    // the test.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.starts_with("Galgame/Config/HotspotConfig.json: warning: ");
                            }),
              1)
        << run.out;
    // The twelve lines above and the hotspot config make 13. The total also guards against extra
    // reports: one more problem anywhere would change it.
    EXPECT_EQ(lines.back(), "lint: 13 problems in " + game.Path().string()) << run.out;
}

// An option without its value, an argument lint does not take, and a folder that exists but holds
// no game. All must end with status 2 and the usage on the error stream, so that scripts can tell
// them from a game with problems.
TEST(LintCommandTest, BadArgumentsGiveTheUsage) {
    TempFolder empty;
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"lint", "--game"},
                                                      {"lint", "extra"},
                                                      {"lint", "--game", empty.Path().string()}}) {
        const auto run = RunGalgameTool(arguments);
        EXPECT_EQ(run.status, 2) << arguments.back();
        EXPECT_NE(run.err.find("(usage: galgame lint [--game DIR]"), std::string::npos) << run.err;
    }
}

// Include lines the game drops (bad, missing, circular) still count, so what follows them is reported at the
// line the author sees, and the include problems themselves name their line.
TEST(LintCommandTest, DroppedIncludeLinesDoNotShiftThePlacesAfterThem) {
    TempFolder game;
    game.Write("Resources/Galgame/Scripts/demo.txt",
               "@include Galgame/Scripts/Chapters/one\n"
               "@include\n"
               "@include Galgame/Scripts/Chapters/missing\n"
               "@frobnicate\n");
    game.Write("Resources/Galgame/Scripts/Chapters/one.txt",
               "@include Galgame/Scripts/Chapters/one\n"
               "@jump gone\n");
    const auto run = RunGalgameTool({"lint", "--game", game.Path().string()});
    const std::vector<std::string> lines = Lines(run.out);
    // Lint words the loop and the missing file as errors at the include's own line, while the
    // include without a path is a warning that also repeats the script name and line in its text.
    for (const char* expected : {
             "Galgame/Scripts/Chapters/one.txt:1: error: the includes go round in a loop back to "
             "Galgame/Scripts/Chapters/one: this include is skipped",
             "Galgame/Scripts/demo.txt:2: warning: Invalid include command in demo at line 2. Use: @include "
             "\"Galgame/Scripts/Chapters/ChapterName\"",
             "Galgame/Scripts/demo.txt:3: error: no script to include: "
             "Resources/Galgame/Scripts/Chapters/missing.txt does not exist",
             "Galgame/Scripts/demo.txt:4: error: unknown command @frobnicate: the line is skipped",
             "Galgame/Scripts/Chapters/one.txt:2: error: no label \"gone\" to go to",
         }) {
        EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(expected)), 1) << expected << "\nin:\n"
                                                                                    << run.out;
    }
}

// A link is judged by where it leads, not by being a link. Out (a folder) and Map.json (a file)
// lead to another temporary folder and must be reported; Alias leads to a folder inside Resources
// and must not be.
TEST(LintCommandTest, LinksThatLeadOutOfTheGameAreReported) {
    TempFolder outside;
    outside.Write("notes.txt", "x");
    TempFolder game;
    game.Write("Resources/Galgame/Scripts/demo.txt", "旁白: 你好\n");
    // Written before the links are made, since it also creates Resources/Galgame, the folder that
    // will hold them; creating a link does not create its parent folders.
    game.Write("Resources/Galgame/Inside/a.txt", "a");
    std::filesystem::create_directory_symlink(outside.Path(), game.Path() / "Resources/Galgame/Out");
    std::filesystem::create_directory_symlink(game.Path() / "Resources/Galgame/Inside",
                                              game.Path() / "Resources/Galgame/Alias");
    // No file is written to Scenes in this test, so the folder has to be made by hand before the
    // link can be placed in it.
    std::filesystem::create_directories(game.Path() / "Scenes");
    std::filesystem::create_symlink(outside.Path() / "notes.txt", game.Path() / "Scenes/Map.json");
    const auto run = RunGalgameTool({"lint", "--game", game.Path().string()});
    const std::vector<std::string> lines = Lines(run.out);
    // The advice names the folder the link sits in: Resources/ for the first, Scenes/ for the
    // second.
    for (const char* expected : {"Resources/Galgame/Out: warning: a link that leads out of Resources/: the "
                                 "game refuses what it reaches "
                                 "(copy the files into Resources/ instead of linking them)",
                                 "Scenes/Map.json: warning: a link that leads out of Scenes/: the game "
                                 "refuses what it reaches (copy the "
                                 "files into Scenes/ instead of linking them)"}) {
        EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(expected)), 1) << expected << "\nin:\n"
                                                                                    << run.out;
    }
    // The name must not appear anywhere in the output, so a warning about Alias in any wording
    // would fail the test.
    EXPECT_EQ(run.out.find("Alias"), std::string::npos) << run.out;
}
