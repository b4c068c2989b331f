#include "Engine/Scene/SceneManager.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/Scene/SceneBuilder.h"
#include "Engine/Scene/SceneDescription.h"
#include "Engine/Scene/World.h"

namespace Engine {
namespace {

SceneManager& ProgramManager() {
    static SceneManager manager;
    return manager;
}

}  // namespace

SceneManager& SceneManager::Current() {
    SceneManager* installed = ScopedCurrent<SceneManager>::Installed();
    return installed != nullptr ? *installed : ProgramManager();
}

bool SceneManager::LoadBuildList(const std::filesystem::path& gameFolder) {
    SceneBuildListResult result = LoadSceneBuildList(gameFolder);
    buildList = std::move(result.list);
    if (!result) Log::Error(result.error);
    return static_cast<bool>(result);
}

std::string SceneManager::FirstSceneName() const {
    return buildList.scenes.empty() ? std::string() : buildList.scenes.front().name;
}

const SceneBuildEntry* SceneManager::FindOrReport(std::string_view name, std::string* error) const {
    const SceneBuildEntry* entry = buildList.Find(name);
    if (entry == nullptr) {
        std::string reason = Format("Scene \"{0}\" cannot be loaded: it is not in the build list ({1}).", name,
                                    SceneBuildList::FileName);
        if (error != nullptr) {
            *error = std::move(reason);
        } else {
            Log::Error(reason);
        }
    }
    return entry;
}

bool SceneManager::LoadScene(std::string_view name, std::string* error) {
    if (FindOrReport(name, error) == nullptr) return false;
    queuedSceneName = std::string(name);
    if (!loadQueued) {
        loadQueued = true;
        World::Current().RunAtEndOfFrame([this] { RunQueuedLoad(); });
    }
    return true;
}

void SceneManager::RunQueuedLoad() {
    if (!loadQueued) return;
    loadQueued = false;
    Load(queuedSceneName);
}

bool SceneManager::LoadSceneNow(std::string_view name) {
    // Inside a frame the tree is being walked; the load waits for the frame's end.
    if (World::Current().IsStepping()) return LoadScene(name);
    return Load(name);
}

bool SceneManager::Load(std::string_view name) {
    const SceneBuildEntry* entry = FindOrReport(name);
    if (entry == nullptr) return false;
    std::string file = entry->file.string();
    auto text = ReadWholeFile(entry->file);
    if (!text) {
        Log::Error(SceneErrorMessage(file, "", "cannot be read"));
        return false;
    }
    SceneParseResult parsed = ParseSceneDescription(NormalizeTextResource(*text), file);
    if (!parsed.scene) {
        Log::Error(parsed.error);
        return false;
    }
    std::string sceneName(name);
    World& world = World::Current();
    {
        LifecycleBatch batch(world);
        std::vector<Node*> previousRoots = world.SceneRoots();
        SceneBuildResult built =
            BuildScene(*parsed.scene, registry != nullptr ? *registry : ComponentRegistry::Global());
        if (!built) {
            Log::Error(built.error);
            return false;
        }
        for (Node* root : previousRoots) Destroy(root);
        world.FlushDestroyed();
        activeSceneName = sceneName;
    }
    sceneLoaded.Invoke(sceneName);
    return true;
}

}  // namespace Engine
