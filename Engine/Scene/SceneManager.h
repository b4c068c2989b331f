#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "Engine/Core/Result.h"
#include "Engine/Core/ScopedCurrent.h"
#include "Engine/Core/Signal.h"
#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Scene/SceneBuildList.h"

namespace Engine {

// Loads the scenes of the game's build list by name. A load replaces the open scene: the new scene's file
// is read and built first (a broken file is refused with one error line and the open scene stays), then
// every root of the open scene is destroyed except the nodes kept across loads, then the new scene's
// components wake. `LoadScene` does this at the end of the current frame; `LoadSceneNow` at once, for the
// start of a run and between frames.
class SceneManager {
public:
    // The scene manager installed with ScopedCurrent (a game session installs its own), or else the
    // program's own.
    static SceneManager& Current();

    // Reads `gameFolder`/Scenes/scenes.json; on failure logs the error, keeps no list and returns false.
    bool LoadBuildList(const std::filesystem::path& gameFolder);
    void SetBuildList(SceneBuildList list) { buildList = std::move(list); }
    const SceneBuildList& BuildList() const { return buildList; }
    // The scene the game starts in: the first of the build list ("" without a list).
    std::string FirstSceneName() const;

    // Asks for `name` to be loaded at the end of the frame; a later request in the same frame wins. A name
    // that is not in the build list returns false, and nothing changes; the reason is logged as an error.
    bool LoadScene(std::string_view name);
    // LoadScene that hands the reason back instead of logging it, for callers that report it in their words.
    Result<void> QueueLoad(std::string_view name);
    // Loads `name` now. False, with the error logged, when the name is unknown or its file is refused.
    // Called inside a frame step it acts as LoadScene.
    bool LoadSceneNow(std::string_view name);

    // The name of the scene last loaded ("" before any).
    const std::string& ActiveSceneName() const { return activeSceneName; }
    bool IsLoadPending() const { return loadQueued; }

    // Raised with the scene's name once a loaded scene's components are awake and enabled.
    Signal<const std::string&> sceneLoaded;

    void SetRegistry(const ComponentRegistry* newRegistry) { registry = newRegistry; }

private:
    Result<const SceneBuildEntry*> FindEntry(std::string_view name) const;
    void RunQueuedLoad();
    bool Load(std::string_view name);

    SceneBuildList buildList;
    const ComponentRegistry* registry = nullptr;  // nullptr: the global registry
    std::string activeSceneName;
    std::string queuedSceneName;
    bool loadQueued = false;
};

}  // namespace Engine
