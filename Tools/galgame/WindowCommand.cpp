#include "WindowCommand.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Audio/AudioDevice.h"
#include "Engine/Backend/Sdl/SdlAudioDevice.h"
#include "Engine/Backend/Sdl/SdlBackend.h"
#include "Engine/Backend/Sdl/SdlWindow.h"
#include "Engine/Backend/Sdl/WorldWindowClient.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/DataDirectory.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/EventSystem.h"
#include "SampleScene.h"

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
    return x != std::string_view::npos && ParseInt(text.substr(0, x), width) && ParseInt(text.substr(x + 1), height) &&
           width >= 160 && height >= 90 && width <= 16384 && height <= 16384;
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

// The game's first scene (or the one asked for); the sample scene when the game has no scenes yet.
bool OpenFirstScene(const WindowCommandOptions& options) {
    Engine::SceneManager& scenes = Engine::SceneManager::Current();
    const bool hasScenes = std::filesystem::exists(options.gameFolder / "Scenes" / "scenes.json");
    if (hasScenes && scenes.LoadBuildList(options.gameFolder)) {
        const std::string name = options.scene.value_or(scenes.FirstSceneName());
        return scenes.LoadSceneNow(name);
    }
    if (options.scene) {
        Engine::Log::Error(Engine::Format("The game folder {0} has no scene list (Scenes/scenes.json); cannot open {1}.",
                                  options.gameFolder.string(), *options.scene));
        return false;
    }
    BuildSampleScene();
    return true;
}

}  // namespace

int RunWindowCommand(int argc, char** argv) {
    std::optional<WindowCommandOptions> options = ParseOptions(argc, argv);
    if (!options) return 2;
    if (options->dataFolder) Engine::DataDirectory::SetOverride(options->dataFolder);
    options->window.screenshotFolder = Engine::DataDirectory::Path() / "Screenshots";

    Engine::Sdl::SdlBackend backend;
    std::string error;
    std::unique_ptr<Engine::Sdl::SdlWindow> window = Engine::Sdl::SdlWindow::Open(options->window, backend.Fonts(), &error);
    if (!window) {
        std::fprintf(stderr,
                     "galgame: no display to open a window on (%s); to play without one, run: galgame run --headless "
                     "--events FILE\n",
                     error.c_str());
        return 1;
    }

    Engine::ResourceStore::Current().SetRoots({options->gameFolder / "Resources"});
    Engine::Sdl::SdlAudioDevice audio;
    Engine::AudioDevice::SetCurrent(&audio);
    int status = 0;
    {
        // The world goes before the audio device: its sources close their channels as they are destroyed.
        Engine::World world;
        Engine::EventSystem events(&world);
        Engine::Application::ClearQuitRequest();
        if (OpenFirstScene(*options)) {
            Engine::Sdl::WorldWindowClient client(world, events);
            window->Run(client);
        } else {
            status = 1;
        }
    }
    Engine::AudioDevice::SetCurrent(nullptr);
    return status;
}

}  // namespace GalgameTool
