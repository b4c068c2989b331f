#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Engine/App/RunLogFile.h"
#include "Engine/Core/Result.h"
#include "Engine/Platform/DataDirectory.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/EventSystem.h"

namespace Engine {

struct GameSessionOptions {
    std::filesystem::path gameFolder;                 // holds Resources/ and Scenes/
    std::string startScene;                           // empty: the first scene of the build list
    std::optional<std::filesystem::path> dataFolder;  // overrides the per-user data folder
    bool writeLogFile = false;                        // the run's log also goes to galgame.log there
};

// One run of a game folder, shared by the window front and the headless driver: a world with its event
// system, the resource store over the game's `Resources` folder, the scene manager over its build list, and
// the frame loop. While it lives it is the current world, store and scene manager.
class GameSession {
public:
    static constexpr double FrameSeconds = 1.0 / 60;

    GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Points the store and the data folder at the game, reads the build list, loads the start scene and
    // runs one frame. Engine components are registered in the global registry; the game's must be
    // registered before. Fails with the reason when the game cannot start.
    Result<void> Start(const GameSessionOptions& options);

    // One frame of exactly FrameSeconds: the world's step (scene loads at its end), the end of the
    // keyboard's frame, then layout, so hit tests and drawing see the frame as it ends.
    void RunFrame();
    // Layout only, for input that arrives between frames and may have changed the tree.
    void RefreshLayout();

    World& GetWorld() { return world; }
    EventSystem& Events() { return events; }
    SceneManager& Scenes() { return scenes; }
    ResourceStore& Resources() { return store; }

private:
    // Declared first, so they outlive the world: components write their last state (read lines, the auto
    // slot) and log as the world is destroyed, and that must still go to the session's data folder.
    std::unique_ptr<ScopedDataDirectory> dataFolder;
    std::unique_ptr<RunLogFile> logFile;
    World world;
    EventSystem events{&world};
    ResourceStore store;
    ScopedCurrent<ResourceStore> installedStore{store};
    SceneManager scenes;
    ScopedCurrent<SceneManager> installedScenes{scenes};
};

}  // namespace Engine
