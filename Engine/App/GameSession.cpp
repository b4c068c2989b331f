/*
 * Brings a game folder up to its first frame, then steps it at a fixed rate. Start depends on its
 * order: data folder, log, resources and component types must be ready before a scene loads.
 */
#include "Engine/App/GameSession.h"

#include "Engine/App/EngineComponents.h"
#include "Engine/Core/Format.h"
#include "Engine/Platform/Application.h"
#include "Engine/UI/LayoutPass.h"

namespace Engine {

// The quit request is static, so one left by an earlier session would otherwise still stand.
GameSession::GameSession() {
    Application::ClearQuitRequest();
}

Result<void> GameSession::Start(const GameSessionOptions& options) {
    if (options.dataFolder) dataFolder = std::make_unique<ScopedDataDirectory>(*options.dataFolder);
    // Comes after the override above, because the path is taken from the data folder then in
    // force.
    if (options.writeLogFile) logFile = std::make_unique<RunLogFile>(DataDirectory::Path());
    store.SetRoots({options.gameFolder / "Resources"});
    RegisterEngineComponents();
    Result<SceneBuildList> list = LoadSceneBuildList(options.gameFolder);
    if (!list) return Failure(list.error());
    scenes.SetBuildList(std::move(*list));
    std::string scene = options.startScene.empty() ? scenes.FirstSceneName() : options.startScene;
    if (scenes.BuildList().Find(scene) == nullptr) {
        return Failure(
            Format("Scene \"{0}\" is not in the build list ({1}).", scene, SceneBuildList::FileName));
    }
    if (!scenes.LoadSceneNow(scene)) {
        return Failure(Format("Scene \"{0}\" could not be loaded; the log says why.", scene));
    }
    RunFrame();
    return {};
}

void GameSession::RunFrame() {
    world.Step(FrameSeconds);
    RefreshLayout();
}

void GameSession::RefreshLayout() {
    LayoutPass::Run(world);
}

}  // namespace Engine
