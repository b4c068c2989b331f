// Runs the built `galgame` tool's window command with no display, or on SDL's dummy video driver.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Support/TempFolder.h"

namespace {

// status stays at -1 unless the tool ended by a normal exit, so a crash cannot pass for one of the
// exit codes the tests expect.
struct ToolRun {
    int status = -1;
    std::string err;
};

// Wraps text for the shell in single quotes. A quote inside closes the string, adds an escaped
// quote and opens the string again, so it's becomes 'it'\''s'.
std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// `environment` goes before the tool (`env` syntax); the display variables are always cleared first.
ToolRun RunTool(const std::string& environment, const std::string& arguments) {
    TestSupport::TempFolder output;
    // The tool is looked up beside the running test binary, so the working directory does not
    // matter.
    const std::filesystem::path tool =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "galgame";
    // env clears the variables before it applies assignments, so an SDL_VIDEODRIVER given in
    // `environment` survives. `arguments` goes in unquoted to be split into words, so callers must
    // quote paths themselves.
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy " + environment + " " +
        Quote(tool.string()) + " " + arguments + " --data-dir " + Quote(output.Path().string()) +
        " </dev/null >/dev/null 2>" + Quote((output.Path() / "err").string());
    ToolRun run;
    const int status = std::system(command.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(output.Path() / "err");
    std::stringstream text;
    text << err.rdbuf();
    run.err = text.str();
    return run;
}

}  // namespace

TEST(WindowCommandTest, WithoutADisplayItSaysHowToRunHeadlessAndExitsWithOne) {
    ToolRun run = RunTool("", "");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("galgame run --headless"), std::string::npos) << run.err;
}

TEST(WindowCommandTest, BadOptionsExitWithTwo) {
    // The dummy driver is set so that a missing display, which ends with 1, cannot hide the 2 for
    // bad options.
    for (const char* arguments : {"--window 12x3", "--window wide", "--bogus", "--frames -1"}) {
        ToolRun run = RunTool("SDL_VIDEODRIVER=dummy", arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_NE(run.err.find("galgame:"), std::string::npos) << run.err;
    }
}

TEST(WindowCommandTest, PlaysFramesOnAVideoDriverThatShowsNothing) {
    TestSupport::TempFolder game;
    std::filesystem::create_directories(game.Path() / "Resources");
    ToolRun run = RunTool("SDL_VIDEODRIVER=dummy",
                          "--game " + Quote(game.Path().string()) + " --window 640x360 --frames 5");
    EXPECT_EQ(run.status, 0) << run.err;
    // Standard output is discarded, so it is standard error alone that has to stay silent here.
    EXPECT_EQ(run.err, "");
    // A scene asked for by name in a game without a scene list cannot open.
    run = RunTool("SDL_VIDEODRIVER=dummy",
                  "--game " + Quote(game.Path().string()) + " --scene Cover --frames 5");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Cover"), std::string::npos) << run.err;
}
