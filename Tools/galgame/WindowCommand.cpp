#include "WindowCommand.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/App/GameSession.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Backend/Sdl/SdlAudioDevice.h"
#include "Engine/Backend/Sdl/SdlBackend.h"
#include "Engine/Backend/Sdl/SdlWindow.h"
#include "Engine/Backend/Sdl/WorldWindowClient.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/DataDirectory.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/Scene/SceneBuildList.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/EventSystem.h"

#ifndef GALGAME_DEFAULT_GAME_DIR
#define GALGAME_DEFAULT_GAME_DIR "Assets"
#endif

namespace GalgameTool {
namespace {

struct WindowCommandOptions {
    std::filesystem::path gameFolder = GALGAME_DEFAULT_GAME_DIR;
    std::optional<std::string> scene;
    std::optional<std::filesystem::path> dataFolder;
    Engine::Sdl::WindowOptions window;
};

constexpr const char* Usage =
    "usage: galgame [--game DIR] [--scene NAME] [--data-dir DIR] [--window WxH] [--fullscreen]\n";

bool ParseInt(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && rest == end;
}

bool ParseWindowSize(std::string_view text, int& width, int& height) {
    const std::size_t x = text.find_first_of("xX");
    return x != std::string_view::npos && ParseInt(text.substr(0, x), width) &&
           ParseInt(text.substr(x + 1), height) && width >= 160 && height >= 90 && width <= 16384 &&
           height <= 16384;
}

// nullopt (after printing why) for a bad command line.
std::optional<WindowCommandOptions> ParseOptions(int argc, char** argv) {
    WindowCommandOptions options;
    for (int i = 0; i < argc; ++i) {
        const std::string_view option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--fullscreen") {
            options.window.fullscreen = true;
        } else if (option == "--game" && hasValue) {
            options.gameFolder = argv[++i];
        } else if (option == "--scene" && hasValue) {
            options.scene = argv[++i];
        } else if (option == "--data-dir" && hasValue) {
            options.dataFolder = argv[++i];
        } else if (option == "--window" && hasValue) {
            if (!ParseWindowSize(argv[++i], options.window.width, options.window.height)) {
                std::fprintf(stderr, "galgame: --window wants a size like 1280x720, not \"%s\"\n", argv[i]);
                return std::nullopt;
            }
        } else if (option == "--frames" && hasValue) {
            // Quit after this many frames: for measurements (Bench/backend.sh).
            if (!ParseInt(argv[++i], options.window.frameLimit) || options.window.frameLimit < 0) {
                std::fprintf(stderr, "galgame: --frames wants a whole number, not \"%s\"\n", argv[i]);
                return std::nullopt;
            }
        } else {
            std::fprintf(stderr, "galgame: unknown option \"%s\"\n%s", argv[i], Usage);
            return std::nullopt;
        }
    }
    return options;
}

// Runs the game folder's scenes in the window: 0, or 1 (with the reason on standard error) when the game
// cannot start.
int RunGame(const WindowCommandOptions& options, Engine::Sdl::SdlWindow& window) {
    Engine::GameSession session;
    Engine::GameSessionOptions start;
    start.gameFolder = options.gameFolder;
    start.startScene = options.scene.value_or("");
    start.dataFolder = options.dataFolder;
    if (auto started = session.Start(start); !started) {
        std::fprintf(stderr, "galgame: %s\n", started.error().c_str());
        return 1;
    }
    Engine::Sdl::WorldWindowClient client(session.GetWorld(), session.Events());
    window.Run(client);
    return 0;
}

// A game folder without scenes yet: what `buildScene` builds in code, or an empty canvas.
int RunBuiltScene(const WindowCommandOptions& options, Engine::Sdl::SdlWindow& window,
                  const std::function<void()>& buildScene) {
    if (options.scene) {
        std::fprintf(stderr,
                     "galgame: the game folder %s has no scene list (Scenes/scenes.json) to open %s from\n",
                     options.gameFolder.string().c_str(), options.scene->c_str());
        return 1;
    }
    Engine::World world;
    Engine::EventSystem events(&world);
    Engine::ResourceStore store({options.gameFolder / "Resources"});
    Engine::ScopedResourceStore scopedStore(store);
    Engine::Application::ClearQuitRequest();
    if (buildScene) buildScene();
    Engine::Sdl::WorldWindowClient client(world, events);
    window.Run(client);
    return 0;
}

}  // namespace

int RunWindowCommand(int argc, char** argv, const std::function<void()>& buildWithoutScenes) {
    std::optional<WindowCommandOptions> options = ParseOptions(argc, argv);
    if (!options) return 2;
    if (options->dataFolder) Engine::DataDirectory::SetOverride(options->dataFolder);
    options->window.screenshotFolder = Engine::DataDirectory::Path() / "Screenshots";

    Engine::Sdl::SdlBackend backend;
    auto window = Engine::Sdl::SdlWindow::Open(options->window, backend.Fonts());
    if (!window) {
        std::fprintf(
            stderr,
            "galgame: no display to open a window on (%s); to play without one, run: galgame run --headless "
            "--events FILE\n",
            window.error().c_str());
        return 1;
    }

    // The audio device outlives the scenes: their sources close their channels as they are destroyed.
    Engine::Sdl::SdlAudioDevice audio;
    Engine::AudioDevice::SetCurrent(&audio);
    const bool hasScenes = std::filesystem::exists(options->gameFolder /
                                                   std::filesystem::path(Engine::SceneBuildList::FileName));
    const int status = hasScenes ? RunGame(*options, **window) : RunBuiltScene(*options, **window, buildWithoutScenes);
    Engine::AudioDevice::SetCurrent(nullptr);
    return status;
}

}  // namespace GalgameTool
