/*
 * Opens the game window and runs either the folder's own scenes or a scene built in code. The
 * command line becomes one options object, the game's identity and data folder are settled next,
 * then the window opens and a world client is made for it to run. Everything the running game
 * needs sits in one heap object, because in the browser the frames go on after the command has
 * returned. The order of members and of setup calls matters throughout, since later parts refer to
 * earlier ones.
 */
#include "WindowCommand.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/App/GameSession.h"
#include "Engine/App/HeadlessSnapshot.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Backend/Sdl/BrowserPage.h"
#include "Engine/Backend/Sdl/SdlAudioDevice.h"
#include "Engine/Backend/Sdl/SdlBackend.h"
#include "Engine/Backend/Sdl/SdlWindow.h"
#include "Engine/Backend/Sdl/WorldWindowClient.h"
#include "Engine/Core/ScopedCurrent.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/DataDirectory.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/Scene/SceneBuildList.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/EventSystem.h"
#include "Tools/galgame/CommandLine.h"
#include "Tools/galgame/DefaultGameFolder.h"

namespace GalgameTool {
namespace {

// The parsed command line. An empty optional means the option was not given, which the start code
// tells apart from a given value.
struct WindowCommandOptions {
    std::filesystem::path gameFolder = DefaultGameFolder();
    std::optional<std::string> scene;
    std::optional<std::filesystem::path> dataFolder;
    Engine::Sdl::WindowOptions window;
};

// Accepts the text only when the number uses all of it: "12" is read, while "12px", an empty text
// and a number too large for int are refused. The value may already be written when the answer is
// false, as with "12px".
bool ParseInt(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && rest == end;
}

// Splits at the first x in either case, so "1280x720" gives 1280 and 720, and "1280x720x2" fails
// on its second half. Sizes run from 160x90 to 16384x16384, limits included. A refused size may
// leave width and height changed; the caller then reports an error and the options are dropped.
bool ParseWindowSize(std::string_view text, int& width, int& height) {
    const std::size_t x = text.find_first_of("xX");
    return x != std::string_view::npos && ParseInt(text.substr(0, x), width) &&
           ParseInt(text.substr(x + 1), height) && width >= 160 && height >= 90 && width <= 16384 &&
           height <= 16384;
}

// The reason a --window or --frames value is refused, or nothing when it was read into `window`.
std::optional<std::string> ReadWindowSize(const std::string& size, Engine::Sdl::WindowOptions& window) {
    if (ParseWindowSize(size, window.width, window.height)) return std::nullopt;
    return "--window wants a size like 1280x720, not \"" + size + "\"";
}

// Zero is accepted and a negative count is refused.
std::optional<std::string> ReadFrameLimit(const std::string& count, Engine::Sdl::WindowOptions& window) {
    if (ParseInt(count, window.frameLimit) && window.frameLimit >= 0) return std::nullopt;
    return "--frames wants a whole number, not \"" + count + "\"";
}

std::optional<std::string> ReadPictureBudget(const std::string& mebibytes,
                                             Engine::Sdl::WindowOptions& window) {
    // Read into a local first, so a refused value leaves the budget in the options as it was.
    int value = 0;
    if (ParseInt(mebibytes, value) && value >= 1) {
        window.pictureBudgetMiB = value;
        return std::nullopt;
    }
    return "--picture-budget wants a number of MiB of at least 1, not \"" + mebibytes + "\"";
}

// nullopt (after printing why) for a bad command line.
std::optional<WindowCommandOptions> ParseOptions(const std::vector<std::string>& arguments) {
    WindowCommandOptions options;
    // Refers into the options object, so what the readers below store is part of what is returned.
    Engine::Sdl::WindowOptions& window = options.window;
    const auto error =
        CommandLine()
            .Flag("--fullscreen", window.fullscreen)
            .Value("--game", options.gameFolder)
            .Value("--scene", options.scene)
            .Value("--data-dir", options.dataFolder)
            .Value("--window", [&](const std::string& size) { return ReadWindowSize(size, window); })
            // Quit after this many frames: for measurements (Bench/backend.sh).
            .Value("--frames", [&](const std::string& count) { return ReadFrameLimit(count, window); })
            .Value("--picture-budget",
                   [&](const std::string& mebibytes) { return ReadPictureBudget(mebibytes, window); })
            .Parse(arguments);
    if (!error) return options;
    // For a bad value the message is the one returned by the reader functions above, so it is
    // printed as it stands.
    if (error->kind == CommandLineError::Kind::BadValue) {
        std::cerr << "galgame: " << error->reason << '\n';
    } else {
        RefuseCommandLine(std::cerr, "galgame", "unknown option \"" + error->argument + "\"", WindowUsage);
    }
    return std::nullopt;
}

// A scene built in code, for a game folder without scenes yet.
struct BuiltScene {
    // The members build on each other in order: the event system takes the world, and the store is
    // installed as the current one once it exists. Destruction runs the other way, so the store is
    // uninstalled before it goes.
    explicit BuiltScene(const std::filesystem::path& gameFolder) : store({gameFolder / "Resources"}) {}
    Engine::World world;
    Engine::EventSystem events{&world};
    Engine::ResourceStore store;
    Engine::ScopedCurrent<Engine::ResourceStore> installedStore{store};
};

// What a game window needs while it runs. In the browser the page goes on calling its frames after the
// command returns, so it all lives on the heap.
struct WindowRun {
    // First in, last out: the window is opened with this backend's fonts, so the backend must
    // outlive it.
    Engine::Sdl::SdlBackend backend;
    std::unique_ptr<Engine::Sdl::SdlWindow> window;
    // The audio device outlives the scenes: their sources close their channels as they are destroyed.
    Engine::Sdl::SdlAudioDevice audio;
    Engine::ScopedCurrent<Engine::AudioDevice> installedAudio{audio};
    // Either the session or the built scene is filled, never both. The client comes after them
    // because it is made from the world and events of one of them, and so it is destroyed first.
    std::optional<Engine::GameSession> session;
    std::optional<BuiltScene> built;
    std::optional<Engine::Sdl::WorldWindowClient> client;
};

// Starts the game folder's scenes: 0, or 1 (with the reason on standard error) when the game cannot start.
int StartGame(const WindowCommandOptions& options, WindowRun& run) {
    // Constructed in place inside the run, so the reference stays good for as long as the run
    // lives.
    Engine::GameSession& session = run.session.emplace();
    Engine::GameSessionOptions start;
    start.gameFolder = options.gameFolder;
    start.startScene = options.scene.value_or("");
    start.dataFolder = options.dataFolder;
    start.writeLogFile = true;
    if (auto started = session.Start(start); !started) {
        std::fprintf(stderr, "galgame: %s\n", started.error().c_str());
        return 1;
    }
    // Made only after a successful start, from the session's world and events.
    run.client.emplace(session.GetWorld(), session.Events());
    // The callback keeps a reference to the session, not a copy. It may be called only while the
    // run exists, which is one reason the run must stay alive in the browser.
    Engine::Sdl::BrowserPage::ExposeSnapshot([&session] {
        // Dumped without indentation. The replace handler swaps invalid UTF-8 for a replacement
        // character, where the default would throw.
        return Engine::TakeHeadlessSnapshot(session.GetWorld(), session.Scenes(), nullptr, {})
            .dump(-1, ' ', false, Engine::Json::error_handler_t::replace);
    });
    return 0;
}

// A game folder without scenes yet: what `buildScene` builds in code, or an empty canvas.
int StartBuiltScene(const WindowCommandOptions& options, WindowRun& run,
                    const std::function<void()>& buildScene) {
    // A scene can be opened by name only through a scene list, so the request is refused rather
    // than dropped in favour of the built scene.
    if (options.scene) {
        std::fprintf(stderr,
                     "galgame: the game folder %s has no scene list (Scenes/scenes.json) to open %s from\n",
                     options.gameFolder.string().c_str(), options.scene->c_str());
        return 1;
    }
    // Creating this also installs its resource store, so the store is current by the time the
    // builder runs.
    BuiltScene& built = run.built.emplace(options.gameFolder);
    // Cleared before the builder runs, so that a quit requested while building is not wiped.
    Engine::Application::ClearQuitRequest();
    if (buildScene) buildScene();
    run.client.emplace(built.world, built.events);
    return 0;
}

}  // namespace

int RunWindowCommand(const std::vector<std::string>& arguments,
                     const std::function<void()>& buildWithoutScenes,
                     const std::function<WindowIdentity(const std::filesystem::path&)>& identify) {
    std::optional<WindowCommandOptions> options = ParseOptions(arguments);
    if (!options) return 2;
    if (identify) {
        WindowIdentity identity = identify(options->gameFolder);
        // The title is used here before it is moved into the window options below.
        Engine::DataDirectory::SetGameName(identity.title);
        if (!identity.title.empty()) options->window.title = std::move(identity.title);
        options->window.iconFile = std::move(identity.iconFile);
    }
    if (options->dataFolder) Engine::DataDirectory::SetOverride(options->dataFolder);
    // Asked for only after the game name and any --data-dir override are set, so that screenshots
    // follow both.
    options->window.screenshotFolder = Engine::DataDirectory::Path() / "Screenshots";

    auto run = std::make_unique<WindowRun>();
    // Opened before any scene starts, so a machine without a display fails here with no game
    // begun.
    auto window = Engine::Sdl::SdlWindow::Open(options->window, run->backend.Fonts());
    if (!window) {
        std::fprintf(
            stderr,
            "galgame: no display to open a window on (%s); to play without one, run: galgame run --headless "
            "--events FILE\n",
            window.error().c_str());
        return 1;
    }
    run->window = std::move(*window);

    const bool hasScenes = std::filesystem::exists(options->gameFolder /
                                                   std::filesystem::path(Engine::SceneBuildList::FileName));
    // Any status but 0 ends the command, and the run is then destroyed on the way out with its
    // window.
    if (int failed =
            hasScenes ? StartGame(*options, *run) : StartBuiltScene(*options, *run, buildWithoutScenes))
        return failed;
    run->window->Run(*run->client);
    // In the browser Run returns at once and the page calls the frames from then on: the run must stay.
    if (Engine::Sdl::BrowserPage::CallsFrames()) run.release();
    // In the browser this is reached while the game is still playing, so 0 there does not mean
    // that the player has quit.
    return 0;
}

}  // namespace GalgameTool
