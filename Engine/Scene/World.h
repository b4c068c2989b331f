#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "Engine/Core/ScopedCurrent.h"
#include "Engine/Math/Rect.h"
#include "Engine/Routines/Clock.h"
#include "Engine/Routines/RoutineScheduler.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Node.h"

namespace Engine {

// The running object tree: the roots of the open scene, the roots kept across scene loads, the frame clock
// and the timed routines, and the frame loop that drives components.
//
// `Step(deltaSeconds)` is one frame: advance the clock; `Start` for components enabled since the last frame;
// `Update`; resume due routines; `LateUpdate`; destroy what was destroyed during the frame; run the actions
// queued for the end of the frame (scene loads), then destroy again. Walks go over lists taken before they
// start, so components enabled or created during a walk join the next frame.
//
// The most recently constructed world that still exists is the current one: nodes created without a parent go
// there. Without any world a default one is made on first use.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();

    Clock& GetClock() { return clock; }
    const Clock& GetClock() const { return clock; }
    RoutineScheduler& Routines() { return routines; }
    std::size_t RunningRoutineCount() const { return routines.RunningCount(); }
    double SecondsUntilNextRoutine() const { return routines.SecondsUntilNextDue(); }

    void Step(double deltaSeconds);
    bool IsStepping() const { return stepping; }

    // The rectangle that root nodes are placed in: the canvas, (0, 0, 1920, 1080) by default.
    const Rect& RootRect() const { return rootRect; }
    void SetRootRect(const Rect& rect);

    std::vector<Node*> SceneRoots() const;
    std::vector<Node*> KeptRoots() const;
    // The scene's roots, then the kept ones.
    std::vector<Node*> Roots() const;

    // The first component of type T in tree order over the scene's roots and then the kept roots; nodes
    // inactive in the hierarchy are skipped unless `includeInactive`.
    template <class T>
    T* FindFirstObjectOfType(bool includeInactive = false) const {
        for (Node* root : Roots()) {
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (Node* root : Roots()) {
            auto more = root->GetComponentsInChildren<T>(includeInactive);
            found.insert(found.end(), more.begin(), more.end());
        }
        return found;
    }

    // Destroys every root of the open scene (not the kept ones), deferred like `Destroy`.
    void DestroySceneRoots();
    // Runs `action` at the end of the current frame, after that frame's destruction; called between frames,
    // at the end of the next one.
    void RunAtEndOfFrame(std::function<void()> action);
    // Carries out pending destruction now. The frame loop calls it; call it between frames to settle.
    void FlushDestroyed();

    // The one slot another layer keeps its data for this world in (null until it sets one).
    SceneExtension* Extension() const { return extension.get(); }
    void SetExtension(std::unique_ptr<SceneExtension> value) { extension = std::move(value); }

private:
    friend class Node;
    friend class Component;
    friend class LifecycleBatch;
    friend void Destroy(Node* node);
    friend void Destroy(Component* component);
    friend Node* Instantiate(const Node* original, Node* parent);

    // Component bookkeeping.
    static void CallHook(Component& component, void (Component::*hook)(), const char* hookName);
    static void LogHookFailure(Component& component, const char* hookName, std::exception_ptr failure);
    void ComponentAdded(Component& component);
    void Refresh(Component& component);
    void RefreshAll(const std::vector<Component*>& components);
    void Unschedule(Component& component);
    void StartPending();
    void RunUpdates(bool late);
    void CompactSchedules();
    void EndBatch();

    // Destruction.
    void QueueDestroy(Node& node);
    void QueueDestroy(Component& component);
    void DestroyNow(Node& node);
    void DestroyNow(Component& component);
    void RunDestroyCallbacks(Component& component);

    Clock clock;
    RoutineScheduler routines{clock};
    Rect rootRect{0, 0, 1920, 1080};
    std::unique_ptr<Node> sceneContainer;
    std::unique_ptr<Node> keptContainer;

    std::vector<Component*> pendingStart;
    std::vector<Component*> updating;
    std::size_t vacantSlots = 0;
    std::vector<Ref<Node>> nodesToDestroy;
    std::vector<Ref<Component>> componentsToDestroy;
    std::vector<std::function<void()>> endOfFrameActions;
    std::vector<Ref<Component>> batchQueue;
    int batchDepth = 0;
    bool stepping = false;
    bool tearingDown = false;
    std::unique_ptr<SceneExtension> extension;
    // Declared last, so it ends first: the world is current until its destructor has torn the tree down.
    ScopedCurrent<World> installed{*this};
};

// While one lives, components added to the world are not awoken; when the last one ends they are awoken and
// enabled in the order they were added. Scene loading builds a whole tree and sets its references inside one,
// so that every component finds the others in place when it wakes.
class LifecycleBatch {
public:
    explicit LifecycleBatch(World& world = World::Current());
    ~LifecycleBatch();
    LifecycleBatch(const LifecycleBatch&) = delete;
    LifecycleBatch& operator=(const LifecycleBatch&) = delete;

private:
    World& world;
};

template <class T>
T* FindFirstObjectOfType(bool includeInactive = false) {
    return World::Current().FindFirstObjectOfType<T>(includeInactive);
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Current().FindObjectsOfType<T>(includeInactive);
}

// The frame clock of the current world.
namespace Time {
inline double Now() {
    return World::Current().GetClock().Time();
}
inline float DeltaTime() {
    return World::Current().GetClock().DeltaTime();
}
inline std::uint64_t FrameCount() {
    return World::Current().GetClock().FrameCount();
}
}  // namespace Time

}  // namespace Engine
