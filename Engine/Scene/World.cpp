/*
 * Drives components through their lifecycle and owns the node tree they live in. Step starts
 * pending components, runs Update, due routines and LateUpdate, then settles destruction and runs
 * the end-of-frame actions. Refresh switches a component between enabled and disabled and
 * schedules it in pendingStart or updating; the component remembers its index there, so list and
 * index must change together. Leaving a list puts a null in the entry instead of shifting the
 * others, which lets hooks disable components while a pass walks the list. Destruction is queued
 * and carried out by FlushDestroyed.
 */
#include "Engine/Scene/World.h"

#include <algorithm>
#include <exception>

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Verify.h"

namespace Engine {

// Calls one lifecycle hook. A hook that throws is logged as an error and the frame goes on, so one failing
// component does not stop the others.
void World::CallHook(Component& component, void (Component::*hook)(), const char* hookName) {
    try {
        (component.*hook)();
    } catch (...) {
        LogHookFailure(component, hookName, std::current_exception());
    }
}

void World::LogHookFailure(Component& component, const char* hookName, std::exception_ptr failure) {
    try {
        // Rethrown to sort it by type: a std::exception adds its text to the log line, anything
        // else is logged without one.
        std::rethrow_exception(failure);
    } catch (const std::exception& exception) {
        Log::Error(Format("{0} of a component on \"{1}\" failed: {2}", hookName, component.Name(),
                          exception.what()));
    } catch (...) {
        Log::Error(Format("{0} of a component on \"{1}\" failed.", hookName, component.Name()));
    }
}

World::World() {
    // The roots are children of two unnamed nodes, one for the scene and one for nodes kept across
    // loads; Roots() lists their children, not the two themselves.
    sceneContainer.reset(new Node(*this, "", true));
    keptContainer.reset(new Node(*this, "", true));
}

World::~World() {
    tearingDown = true;
    // Destruction callbacks may create nodes; a few rounds settle everything that is settled.
    for (int round = 0; round < 8; ++round) {
        const auto roots = Roots();
        if (roots.empty() && nodesToDestroy.empty() && componentsToDestroy.empty()) break;
        for (Node* root : roots) Destroy(root);
        FlushDestroyed();
    }
    routines.StopAll();
    sceneContainer.reset();
    keptContainer.reset();
}

World& World::Current() {
    if (World* installed = ScopedCurrent<World>::Installed()) return *installed;
    // Kept for the life of the process; code that runs without a world of its own still has one.
    static World* fallback = new World();
    return *fallback;
}

void World::SetRootRect(const Rect& rect) {
    if (rect == rootRect) return;
    rootRect = rect;
    for (Node* root : Roots()) root->transform.MarkDirty();
}

std::vector<Node*> World::SceneRoots() const {
    return sceneContainer->Children();
}

std::vector<Node*> World::KeptRoots() const {
    return keptContainer->Children();
}

// Returns a list of its own, scene roots before kept ones, so callers can destroy roots while
// looping over it.
std::vector<Node*> World::Roots() const {
    std::vector<Node*> roots = SceneRoots();
    const std::vector<Node*> kept = KeptRoots();
    roots.insert(roots.end(), kept.begin(), kept.end());
    return roots;
}

void World::Step(double deltaSeconds) {
    if (stepping) {
        Log::Error("A frame step was requested inside a frame step; it was ignored.");
        return;
    }
    stepping = true;
    clock.Advance(deltaSeconds);
    StartPending();
    RunUpdates(false);
    routines.ResumeDue();
    RunUpdates(true);
    FlushDestroyed();
    // Taken out of the member first, so an action that queues another leaves it for the next step
    // instead of growing the list being walked.
    std::vector<std::function<void()>> actions = std::move(endOfFrameActions);
    endOfFrameActions.clear();
    for (auto& action : actions) {
        action();
        // Flushed after each action, so the next one does not meet nodes its predecessor
        // destroyed.
        FlushDestroyed();
    }
    // Left to the end because the update passes walk the list by index, and compaction moves
    // entries.
    CompactSchedules();
    stepping = false;
}

void World::DestroySceneRoots() {
    for (Node* root : SceneRoots()) Destroy(root);
}

void World::RunAtEndOfFrame(std::function<void()> action) {
    // An empty function is dropped here, as calling it in Step would throw.
    if (action) endOfFrameActions.push_back(std::move(action));
}

// ---- Component bookkeeping

void World::ComponentAdded(Component& component) {
    if (batchDepth > 0) {
        // Kept as a Ref, so a component freed before the batch ends reads as null in EndBatch.
        batchQueue.emplace_back(&component);
        return;
    }
    component.awake = true;
    CallHook(component, &Component::Awake, "Awake");
    Refresh(component);
}

void World::Refresh(Component& component) {
    const bool shouldBeEnabled =
        component.awake && !component.destroying && component.enabled && component.node->ActiveInHierarchy();
    if (shouldBeEnabled == component.enabledState) return;
    // Written before the hook runs, so a Refresh caused by OnEnable or OnDisable compares against
    // the new state and does not repeat the call.
    component.enabledState = shouldBeEnabled;
    if (shouldBeEnabled) {
        // A component that has not started waits in pendingStart, and StartPending moves it on;
        // one enabled again goes straight to updating. Either way it is scheduled before OnEnable,
        // so a hook that disables it again finds a slot to clear.
        if (!component.started) {
            component.startSlot = static_cast<int>(pendingStart.size());
            pendingStart.push_back(&component);
        } else {
            component.updateSlot = static_cast<int>(updating.size());
            updating.push_back(&component);
        }
        CallHook(component, &Component::OnEnable, "OnEnable");
    } else {
        Unschedule(component);
        routines.StopAll(&component);
        CallHook(component, &Component::OnDisable, "OnDisable");
    }
}

void World::RefreshAll(const std::vector<Component*>& components) {
    // Taken as Refs: a callback earlier in the list may not destroy a later one, but keep it safe anyway.
    std::vector<Ref<Component>> list(components.begin(), components.end());
    for (const auto& component : list) {
        if (Component* live = component.Get()) Refresh(*live);
    }
}

void World::Unschedule(Component& component) {
    // A slot of -1 means the component is not in that list.
    if (component.startSlot >= 0) {
        const auto slot = static_cast<std::size_t>(component.startSlot);
        ENGINE_VERIFY(slot < pendingStart.size() && pendingStart[slot] == &component);
        pendingStart[slot] = nullptr;
        component.startSlot = -1;
    }
    if (component.updateSlot >= 0) {
        const auto slot = static_cast<std::size_t>(component.updateSlot);
        ENGINE_VERIFY(slot < updating.size() && updating[slot] == &component);
        updating[slot] = nullptr;
        component.updateSlot = -1;
        ++vacantSlots;
        // Compacts once there are more than 32 vacancies and they fill over half the list: 40
        // vacancies in 100 entries stay (80 is not above 100), 40 in 70 are removed. During a step
        // it waits for Step's own call.
        if (!stepping && vacantSlots > 32 && vacantSlots * 2 > updating.size()) CompactSchedules();
    }
}

void World::StartPending() {
    // Components enabled by a Start are started in the same pass.
    for (std::size_t i = 0; i < pendingStart.size(); ++i) {
        Component* component = pendingStart[i];
        if (component == nullptr) continue;
        // The component moves from one list to the other before Start runs, so a Start that
        // disables it clears the right slot. It also gets its first Update in this same step.
        pendingStart[i] = nullptr;
        component->startSlot = -1;
        component->started = true;
        component->updateSlot = static_cast<int>(updating.size());
        updating.push_back(component);
        CallHook(*component, &Component::Start, "Start");
    }
    pendingStart.clear();
}

void World::RunUpdates(bool late) {
    // The hot loop calls the hooks directly; a throw is caught outside it and the loop goes on after the
    // failing component.
    const std::size_t count = updating.size();
    // The count is fixed on entry, so components added to the list during this pass are not
    // visited by it. Entries are read by index because an addition may reallocate the vector.
    std::size_t index = 0;
    Component* current = nullptr;
    while (index < count) {
        try {
            for (; index < count; ++index) {
                current = updating[index];
                if (current == nullptr) continue;
                if (late) {
                    current->LateUpdate();
                } else {
                    current->Update();
                }
            }
        } catch (...) {
            LogHookFailure(*current, late ? "LateUpdate" : "Update", std::current_exception());
            // The throw skipped the loop's own increment; without this the failing component would
            // be called again without end.
            ++index;
        }
    }
}

void World::CompactSchedules() {
    if (vacantSlots == 0) return;
    std::erase(updating, nullptr);
    // Entries have moved, so their slots are rewritten: [A, null, B] becomes [A, B] and B's slot
    // goes from 2 to 1.
    for (std::size_t i = 0; i < updating.size(); ++i) updating[i]->updateSlot = static_cast<int>(i);
    vacantSlots = 0;
}

void World::EndBatch() {
    // Moved out because hooks can open a batch of their own, which would add to the queue being
    // walked. With no batch open, components they add wake at once.
    std::vector<Ref<Component>> queue = std::move(batchQueue);
    batchQueue.clear();
    for (const auto& entry : queue) {
        Component* component = entry.Get();
        if (component == nullptr || component->awake || component->destroying) continue;
        component->awake = true;
        CallHook(*component, &Component::Awake, "Awake");
        // Follows directly on Awake, so a component is enabled, if it should be, before the next
        // one in the queue wakes.
        Refresh(*component);
    }
}

LifecycleBatch::LifecycleBatch(World& world) : world(world) {
    ++world.batchDepth;
}

LifecycleBatch::~LifecycleBatch() {
    // Batches nest: just the end of the outermost one wakes the queued components.
    if (--world.batchDepth == 0) world.EndBatch();
}

// ---- Destruction

void World::QueueDestroy(Node& node) {
    nodesToDestroy.emplace_back(&node);
}

void World::QueueDestroy(Component& component) {
    componentsToDestroy.emplace_back(&component);
}

void World::FlushDestroyed() {
    // Destruction callbacks may destroy more; each round settles what the previous one queued.
    for (int round = 0; round < 64; ++round) {
        if (nodesToDestroy.empty() && componentsToDestroy.empty()) return;
        // Both queues are emptied before any callback runs, so what callbacks queue falls to the
        // next round. The Refs make a duplicate harmless: once the first entry has freed its
        // target, the second reads as null.
        std::vector<Ref<Component>> components = std::move(componentsToDestroy);
        std::vector<Ref<Node>> nodes = std::move(nodesToDestroy);
        componentsToDestroy.clear();
        nodesToDestroy.clear();
        for (const auto& component : components) {
            if (Component* live = component.Get()) DestroyNow(*live);
        }
        for (const auto& node : nodes) {
            if (Node* live = node.Get()) DestroyNow(*live);
        }
    }
    Log::Error("Destruction kept queueing more destruction; the rest waits for the next frame.");
}

namespace {

void CollectChildrenFirst(Node& node, std::vector<Ref<Node>>& order) {
    for (Node* child : node.Children()) CollectChildrenFirst(*child, order);
    order.emplace_back(&node);
}

}  // namespace

void World::RunDestroyCallbacks(Component& component) {
    // Set first, because it makes Refresh work out the component as disabled; an enabled one thus
    // gets OnDisable before OnDestroy. One that never woke gets neither.
    component.destroying = true;
    Refresh(component);
    if (component.awake) CallHook(component, &Component::OnDestroy, "OnDestroy");
    // Stops routines that OnDisable or OnDestroy began, after the stop inside Refresh.
    routines.StopAll(&component);
}

void World::DestroyNow(Node& node) {
    // Callbacks may free this node, so the Ref is tested before `node` is used again.
    Ref<Node> target(&node);
    node.destroying = true;
    // Children first; on each node its components in order. Repeat while callbacks add components.
    bool calledAny = true;
    while (calledAny && target) {
        calledAny = false;
        std::vector<Ref<Node>> order;
        CollectChildrenFirst(node, order);
        for (const auto& entry : order) {
            Node* current = entry.Get();
            if (current == nullptr) continue;
            current->destroying = true;
            for (Component* component : current->Components()) {
                // The flag gives a component its callbacks once and ends the outer loop: a pass
                // that finds no new component leaves calledAny false.
                if (component->destroying) continue;
                RunDestroyCallbacks(*component);
                calledAny = true;
            }
        }
    }
    if (!target) return;
    // Takes ownership from the parent; the node is freed when this goes out of scope.
    std::unique_ptr<Node> released = node.DetachFromParent();
}

void World::DestroyNow(Component& component) {
    RunDestroyCallbacks(component);
    Node& node = component.GetNode();
    auto& list = node.components;
    // Searched for after the callbacks, which may have changed the list; erasing the entry frees
    // the component.
    auto found =
        std::find_if(list.begin(), list.end(), [&](const auto& item) { return item.get() == &component; });
    if (found != list.end()) list.erase(found);
}

}  // namespace Engine
