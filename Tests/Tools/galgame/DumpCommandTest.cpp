// Runs the built `galgame` tool (it sits beside the test binary) the way an author does.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Core/RecordJson.h"
#include "Engine/Resources/ResourceStore.h"
#include "Galgame/Runtime/Core/NovelCommand.h"
#include "Support/TempFolder.h"

namespace {

// A run's result; status stays -1 unless the tool ends by a normal exit, so a crash cannot pass
// for one of the exit codes the tests expect.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// On Linux /proc/self/exe links to the running binary, so the tool is found next to it whatever
// the working directory is.
std::filesystem::path ToolPath() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "galgame";
}

// Wraps one word for the shell. A quote in the text closes the quoted part, adds an escaped quote
// and opens a new part, so spaces, $ and * reach the tool unchanged.
std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The shell sends each stream to its own file in `output`. Both files are read back before the
// function returns, because the folder is removed when `output` is destroyed.
ToolRun RunTool(const std::vector<std::string>& arguments) {
    TestSupport::TempFolder output;
    std::string command = Quote(ToolPath().string());
    for (const std::string& argument : arguments) command += " " + Quote(argument);
    command +=
        " >" + Quote((output.Path() / "out").string()) + " 2>" + Quote((output.Path() / "err").string());
    ToolRun run;
    int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code: on Linux an exit with 2 comes back as
    // 512, and WEXITSTATUS turns it into 2 again. That is valid only after WIFEXITED has said the
    // process ended normally.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // A file that cannot be read counts as empty output.
    run.out = Engine::ReadWholeFile(output.Path() / "out").value_or("");
    run.err = Engine::ReadWholeFile(output.Path() / "err").value_or("");
    return run;
}

}  // namespace

TEST(DumpCommandTest, PrintsTheParsedScriptAndItsLogLines) {
    TestSupport::TempFolder game;
    // Eight lines give six commands: the background is 0, labels b and a are 1 and 2, the spoken
    // line is 3, the wait is 4 and the choice is 5. The unknown @nope and the include that finds
    // no file leave only messages.
    game.Write(
        "Resources/Galgame/Scripts/story.txt",
        "@bg school\n# b\n# a\n@nope\n林: \"你好\"\n@wait 0.1\n@choice 去 -> a if k == 1\n@include Ch/none");
    ToolRun run = RunTool({"dump", "--game", game.Path().string(), "Galgame/Scripts/story"});
    EXPECT_EQ(run.status, 0);
    // Includes are expanded before any line is parsed, so their messages come first.
    EXPECT_EQ(run.err,
              "error: Cannot include galgame script. Expected Resources/Ch/none.txt\n"
              "warning: Unknown galgame command at line 4: @nope\n");

    auto json = Engine::Json::parse(run.out);
    EXPECT_EQ(json["name"], "story");
    // b stands before a in the script, so a dump that sorted its labels by name would give the
    // wrong order here.
    std::vector<std::string> labels;
    for (const auto& [label, index] : json["labelIndices"].items()) labels.push_back(label);
    EXPECT_EQ(labels, (std::vector<std::string>{"b", "a"})) << "labels in index order";
    EXPECT_EQ(json["labelIndices"]["a"], 2);
    // Stops the test on a wrong size, since the checks below index into commands up to 5.
    ASSERT_EQ(json["commands"].size(), 6u);

    // The keys of a dumped command must match the fields of NovelCommand in number, name and
    // order. The expected list is taken from the struct itself, so a new field needs no change
    // here but must show up in the dump.
    std::vector<std::string> keys;
    for (const auto& [key, value] : json["commands"][0].items()) keys.push_back(key);
    std::vector<std::string> fieldNames;
    Engine::ForEachField<GalgameFramework::NovelCommand>(
        [&](std::string_view name, auto) { fieldNames.emplace_back(name); });
    EXPECT_EQ(keys, fieldNames);

    EXPECT_EQ(json["commands"][0]["type"], "Background");
    EXPECT_EQ(json["commands"][3]["speaker"], "林");
    EXPECT_EQ(json["commands"][3]["text"], "你好");
    // Looked up in the raw text, because parsing would hide how the number was spelt: a float 0.1
    // widened to double can print as 0.10000000149011612.
    EXPECT_NE(run.out.find("\"duration\": 0.1,"), std::string::npos) << "floats print shortest";
    EXPECT_EQ(json["commands"][5]["choices"][0]["conditionVariable"], "k");
}

TEST(DumpCommandTest, MissingScriptDumpsEmptyAndStillSucceeds) {
    TestSupport::TempFolder game;
    // The Resources folder has to exist, or the tool would refuse the game folder with status 2
    // before it looked for the script.
    std::filesystem::create_directories(game.Path() / "Resources");
    ToolRun run = RunTool({"dump", "--game", game.Path().string(), "Galgame/Scripts/none"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "error: Cannot load galgame script. Expected Resources/Galgame/Scripts/none.txt\n");
    // Both sides are parsed, so spacing and line breaks in the output do not matter.
    EXPECT_EQ(Engine::Json::parse(run.out),
              Engine::Json::parse(R"({"name": "Empty", "labelIndices": {}, "commands": []})"));
}

TEST(DumpCommandTest, BadArgumentsExitWithStatusTwoAndUsage) {
    TestSupport::TempFolder empty;
    // In order: no script, an option without its value, two scripts, an unknown option, and a game
    // folder the tool cannot use.
    const std::vector<std::string> cases[] = {
        {"dump"},
        {"dump", "--game"},
        {"dump", "a", "b"},
        {"dump", "--bogus", "a"},
        {"dump", "--game", empty.Path().string(), "a"},  // no Resources folder
    };
    for (const auto& arguments : cases) {
        ToolRun run = RunTool(arguments);
        EXPECT_EQ(run.status, 2) << testing::PrintToString(arguments);
        // One line: what is wrong and the usage.
        EXPECT_TRUE(run.err.starts_with("galgame dump: ")) << run.err;
        EXPECT_NE(run.err.find("(usage: galgame dump [--game DIR] [--brief] SCRIPT)\n"), std::string::npos)
            << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // A wrong command name is answered by the tool itself, so the message starts with "galgame: "
    // and points to the general help rather than to one command's usage.
    ToolRun unknown = RunTool({"frobnicate"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.err, "galgame: unknown command frobnicate (see galgame --help)\n");
}

// Help is asked for, so it goes to standard output and the run succeeds.
TEST(DumpCommandTest, HelpAndVersionSucceed) {
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--help"}, {"help"}, {"-h"}}) {
        ToolRun run = RunTool(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        for (const char* usage :
             {"galgame dump", "galgame lint", "galgame run", "galgame create-starter-scene"})
            EXPECT_NE(run.out.find(usage), std::string::npos) << usage << "\n" << run.out;
    }
    // Help wins over the other arguments: the test makes no folder x, yet the last form must print
    // the usage and succeed.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"help", "lint"}, {"lint", "--help"}, {"lint", "--game", "x", "-h"}}) {
        ToolRun run = RunTool(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(run.out.starts_with("usage: galgame lint [--game DIR]")) << run.out;
    }
    // Asking for help on a command that does not exist is still a mistake.
    EXPECT_EQ(RunTool({"help", "frobnicate"}).status, 2);
    ToolRun version = RunTool({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("galgame ")) << version.out;
}

// Every command refuses a wrong option the same way: status 2 and one line naming the option and the usage.
TEST(DumpCommandTest, UnknownOptionsExitTwoWithOneLine) {
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--bogus"},
                                                      {"dump", "--bogus", "a"},
                                                      {"lint", "--bogus"},
                                                      {"run", "--bogus"},
                                                      {"create-starter-scene", "--bogus", "a.json"}}) {
        ToolRun run = RunTool(arguments);
        EXPECT_EQ(run.status, 2) << testing::PrintToString(arguments);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find("--bogus"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("(usage: galgame"), std::string::npos) << run.err;
    }
}

// One line a command, at the file and line the author wrote it.
TEST(DumpCommandTest, BriefPrintsOneLineACommand) {
    TestSupport::TempFolder game;
    game.Write("Resources/Galgame/Scripts/demo.txt",
               "# start\n@include Galgame/Scripts/Chapters/one\n@wait 1.5\n");
    game.Write("Resources/Galgame/Scripts/Chapters/one.txt",
               "林夏: 你好\n@choice \"走\" -> start\n@choice \"留\" -> stay if got == true\n");
    ToolRun run = RunTool({"dump", "--brief", "--game", game.Path().string(), "Galgame/Scripts/demo"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Galgame/Scripts/demo.txt:1: Label label=start\n"
              "Galgame/Scripts/Chapters/one.txt:1: Say speaker=林夏 text=\"你好\"\n"
              "Galgame/Scripts/Chapters/one.txt:2: Choice option=\"走\"->start option=\"留\"->stay\n"
              "Galgame/Scripts/demo.txt:3: Wait seconds=1.5\n");
}

// No --game is passed, so the game folder the tool picks by itself has to hold the demo script.
TEST(DumpCommandTest, DemoScriptDumpsWithoutWarnings) {
    ToolRun run = RunTool({"dump", "Galgame/Scripts/demo"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    auto json = Engine::Json::parse(run.out);
    EXPECT_EQ(json["name"], "demo");
    EXPECT_TRUE(json["labelIndices"].contains("start"));
}
