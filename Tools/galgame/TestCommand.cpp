/*
 * Runs the scripted tests of a game folder and turns their outcome into an exit status. The
 * command reads its arguments, falls back to the game's own event files when none are named, then
 * plays the files one after another. Each file gets a new headless driver and a scratch data
 * folder, so saves cannot leak from one test to the next, while one story object stays installed
 * for the whole loop.
 */
#include "Tools/galgame/TestCommand.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "Engine/App/HeadlessDriver.h"
#include "Engine/Core/ScopedCurrent.h"
#include "Tools/galgame/CommandLine.h"
#include "Tools/galgame/DefaultGameFolder.h"
#include "Tools/galgame/GalgameHeadlessStory.h"

namespace GalgameTool {
namespace {

std::vector<std::filesystem::path> GameTests(const std::filesystem::path& game) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code, a missing Tests folder gives an empty range instead of an exception,
    // and the caller then reports that there are no tests.
    for (const auto& entry : std::filesystem::directory_iterator(game / "Tests", error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".events") files.push_back(entry.path());
    }
    // Directory order is unspecified, so sorting keeps runs and their output repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

// A data folder of its own for one test, removed when the test ends.
class ScratchFolder {
public:
    ScratchFolder() {
        std::random_device seed;
        path = std::filesystem::temp_directory_path() / ("galgame-test-" + std::to_string(seed()));
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        // A destructor must not throw, so a failed removal is ignored and the folder stays behind.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path path;
};

// Runs one events file; its failure, if any, goes to `failures`.
bool RunOne(const std::filesystem::path& game, const std::filesystem::path& file, std::ostream& failures) {
    std::ifstream events(file);
    if (!events) {
        failures << file.string() << ": cannot be read\n";
        return false;
    }
    // Declared before the driver and so destroyed after it: the folder and the snapshot stream
    // last as long as the driver that was given them.
    ScratchFolder data;
    std::ostringstream snapshots;
    Engine::HeadlessDriver driver(snapshots, failures);
    if (!driver.Start({.gameFolder = game, .startScene = {}, .dataFolder = data.path})) return false;
    return driver.Run(events, file.string()) == 0;
}

}  // namespace

int RunTestCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    std::filesystem::path game = DefaultGameFolder();
    std::vector<std::filesystem::path> files;
    const auto error = CommandLine()
                           .Value("--game", game)
                           .Operands([&](const std::string& file) { files.emplace_back(file); })
                           .Parse(arguments);
    if (error) {
        err << "galgame: "
            << (error->kind == CommandLineError::Kind::MissingValue ? error->argument + " needs a value"
                                                                    : "unknown argument " + error->argument)
            << '\n';
        WriteUsage(err, TestUsage);
        return 2;
    }
    if (files.empty()) files = GameTests(game);
    if (files.empty()) {
        err << "galgame: no tests: " << (game / "Tests").string() << " holds no .events file\n";
        return 1;
    }
    GalgameHeadlessStory story;
    Engine::ScopedCurrent<Engine::HeadlessStory> installed(story);
    int passed = 0;
    int failed = 0;
    // The conditional yields the counter itself, not a copy, so the increment lands on it. Three
    // files with one failure end as passed 2, failed 1, and exit status 1.
    for (const auto& file : files) ++(RunOne(game, file, out) ? passed : failed);
    out << passed << " passed, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}

}  // namespace GalgameTool
