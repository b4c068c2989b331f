#include "Engine/App/GameSession.h"

#include "Engine/Core/Format.h"
#include "Engine/Platform/Application.h"
#include "Engine/Scene/EngineComponents.h"
#include "Engine/UI/LayoutPass.h"

namespace Engine {

GameSession::GameSession() {
    Application::ClearQuitRequest();
}

bool GameSession::Start(const GameSessionOptions& options, std::string& error) {
    if (options.dataFolder) dataFolder = std::make_unique<ScopedDataDirectory>(*options.dataFolder);
    store.SetRoots({options.gameFolder / "Resources"});
    RegisterEngineComponents();
    SceneBuildListResult list = LoadSceneBuildList(options.gameFolder);
    if (!list) {
        error = list.error;
        return false;
    }
    scenes.SetBuildList(std::move(list.list));
    std::string scene = options.startScene.empty() ? scenes.FirstSceneName() : options.startScene;
    if (scenes.BuildList().Find(scene) == nullptr) {
        error = Format("Scene \"{0}\" is not in the build list ({1}).", scene, SceneBuildList::FileName);
        return false;
    }
    if (!scenes.LoadSceneNow(scene)) {
        error = Format("Scene \"{0}\" could not be loaded; the log says why.", scene);
        return false;
    }
    RunFrame();
    return true;
}

void GameSession::RunFrame() {
    world.Step(FrameSeconds);
    RefreshLayout();
}

void GameSession::RefreshLayout() {
    LayoutPass::Run(world);
}

}  // namespace Engine
