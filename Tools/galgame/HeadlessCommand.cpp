/*
 * Turns the arguments of a run without a window into session options and hands them to the
 * engine's headless driver. Arguments are checked completely before anything global is touched:
 * the start request, the game's name and the current story and screenshot writer are set only once
 * the command line is accepted. All of them must be in place before RunHeadless begins.
 */
#include "Tools/galgame/HeadlessCommand.h"

#include <optional>

#include "Engine/App/HeadlessDriver.h"
#include "Engine/Backend/Sdl/SdlScreenshotWriter.h"
#include "Engine/Core/ScopedCurrent.h"
#include "Engine/Platform/DataDirectory.h"
#include "Tools/galgame/CommandLine.h"
#include "Tools/galgame/DefaultGameFolder.h"
#include "Tools/galgame/GalgameHeadlessStory.h"
#include "Tools/galgame/GameWindowIdentity.h"
#include "Tools/galgame/StartOptions.h"

namespace GalgameTool {
namespace {

int Refuse(std::ostream& err, const std::string& why) {
    return RefuseCommandLine(err, "galgame run", why, HeadlessUsage);
}

}  // namespace

int RunHeadlessCommand(std::vector<std::string> arguments, std::istream& in, std::ostream& out,
                       std::ostream& err) {
    // Takes the label and variable options out of the list first, since the parser below does not
    // know them and would refuse them.
    auto start = TakeStartOptions(arguments);
    if (!start) return Refuse(err, start.error());
    Engine::GameSessionOptions options;
    options.gameFolder = DefaultGameFolder();
    options.writeLogFile = true;
    bool headless = false;
    std::optional<std::string> events;
    const auto error = CommandLine()
                           .Flag("--headless", headless)
                           .Value("--events", events)
                           .Value("--game", options.gameFolder)
                           .Value("--scene", options.startScene)
                           .Value("--data-dir", options.dataFolder)
                           .Parse(arguments);
    if (error && error->kind == CommandLineError::Kind::MissingValue)
        return Refuse(err, error->argument + " needs a value");
    if (error) return Refuse(err, "unknown argument " + error->argument);
    if (!headless) return Refuse(err, "run needs --headless (the window front is started without \"run\")");
    if (!events) return Refuse(err, "run --headless needs --events FILE");
    if (*start) {
        // A scene given with --scene is kept; the story scene only fills the gap.
        if (options.startScene.empty()) options.startScene = StorySceneName(options.gameFolder);
        GalgameFramework::GalgameStartRequest::Request(**start);
    }
    // With an explicit data folder the name is not needed, so the configuration is not read for
    // it.
    if (!options.dataFolder) Engine::DataDirectory::SetGameName(ReadGameName(options.gameFolder));
    GalgameHeadlessStory story;
    // Each scope is declared after the object it installs, so it is undone before that object is
    // destroyed.
    Engine::ScopedCurrent<Engine::HeadlessStory> installedStory(story);
    Engine::Sdl::SdlScreenshotWriter writer;
    Engine::ScopedCurrent<Engine::ScreenshotWriter> screenshots(writer);
    return Engine::RunHeadless(options, *events, in, out, err);
}

}  // namespace GalgameTool
