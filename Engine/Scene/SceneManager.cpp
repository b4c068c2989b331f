/*
 * Turns a scene name into the open scene. A request is checked against the build list and
 * remembered, and one end-of-frame action on the current World later passes it to Load; between
 * frames LoadSceneNow calls Load directly. Load looks up, reads, parses and builds before it
 * destroys the old roots, so a failure in those steps leaves them standing, and it raises
 * sceneLoaded last.
 */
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
    return ScopedCurrent<SceneManager>::InstalledOr(ProgramManager());
}

bool SceneManager::LoadBuildList(const std::filesystem::path& gameFolder) {
    Result<SceneBuildList> result = LoadSceneBuildList(gameFolder);
    buildList = result ? std::move(*result) : SceneBuildList{};
    if (!result) Log::Error(result.error());
    return static_cast<bool>(result);
}

std::string SceneManager::FirstSceneName() const {
    return buildList.scenes.empty() ? std::string() : buildList.scenes.front().name;
}

Result<const SceneBuildEntry*> SceneManager::FindEntry(std::string_view name) const {
    if (const SceneBuildEntry* entry = buildList.Find(name)) return entry;
    return Failure(Format("Scene \"{0}\" cannot be loaded: it is not in the build list ({1}).", name,
                          SceneBuildList::FileName));
}

bool SceneManager::LoadScene(std::string_view name) {
    Result<void> queued = QueueLoad(name);
    if (!queued) Log::Error(queued.error());
    return static_cast<bool>(queued);
}

// The name is checked before any state changes, so a refused request leaves an earlier queued one
// in place.
Result<void> SceneManager::QueueLoad(std::string_view name) {
    if (auto entry = FindEntry(name); !entry) return Failure(entry.error());
    queuedSceneName = std::string(name);
    // One action serves all requests of a frame: with A and then B queued, the second just
    // replaces the name and B loads once.
    if (!loadQueued) {
        loadQueued = true;
        World::Current().RunAtEndOfFrame([this] { RunQueuedLoad(); });
    }
    return {};
}

void SceneManager::RunQueuedLoad() {
    if (!loadQueued) return;
    // Cleared before loading, so a request made by a hook or listener during the load queues a new
    // action.
    loadQueued = false;
    Load(queuedSceneName);
}

bool SceneManager::LoadSceneNow(std::string_view name) {
    // Inside a frame the tree is being walked; the load waits for the frame's end.
    if (World::Current().IsStepping()) return LoadScene(name);
    return Load(name);
}

bool SceneManager::Load(std::string_view name) {
    Result<const SceneBuildEntry*> entry = FindEntry(name);
    if (!entry) {
        Log::Error(entry.error());
        return false;
    }
    std::string file = (*entry)->file.string();
    auto text = ReadWholeFile((*entry)->file);
    if (!text) {
        Log::Error(SceneErrorMessage(file, "", "cannot be read"));
        return false;
    }
    Result<SceneDescription> parsed = ParseSceneDescription(NormalizeTextResource(*text), file);
    if (!parsed) {
        Log::Error(parsed.error());
        return false;
    }
    // A copy, since `name` may view queuedSceneName, which a request made during the load
    // overwrites.
    std::string sceneName(name);
    World& world = World::Current();
    {
        // Holds back Awake on the new components until this block closes, after the old roots are
        // gone.
        LifecycleBatch batch(world);
        // Listed before the build, so the new scene's roots are not among those destroyed below.
        std::vector<Node*> previousRoots = world.SceneRoots();
        auto built = BuildScene(*parsed, registry != nullptr ? *registry : ComponentRegistry::Global());
        if (!built) {
            Log::Error(built.error());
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
