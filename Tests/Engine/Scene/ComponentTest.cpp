/*
 * Checks when and in which order component hooks run, and how lookups, activation and destruction
 * treat the node tree. Recorder components write each hook call into one shared journal, and a
 * test empties it with Take between actions to compare exact sequences. Hooks are triggered by
 * adding components, by switching activity and by stepping the world. Destruction is only
 * requested by Destroy and carried out at the end of a step or by FlushDestroyed. Small extra
 * components change the tree, or throw, from within their own hooks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/World.h"

using namespace Engine;

namespace {

// Writes "Name.Hook" for every lifecycle call into a shared journal.
class Recorder : public Component {
public:
    // Shared by all recorders so that the order of calls across different nodes shows up in one
    // list. While it is null, recorders stay silent.
    static inline std::vector<std::string>* journal = nullptr;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) {
        if (journal != nullptr) journal->push_back(Name() + "." + hook);
    }
};

class ComponentTest : public ::testing::Test {
protected:
    ComponentTest() { Recorder::journal = &journal; }
    // Members are destroyed in reverse order, so the journal goes before the world. Hooks that run
    // while the world tears down its nodes would write into a dead vector if this pointer were
    // still set.
    ~ComponentTest() override { Recorder::journal = nullptr; }

    // Leaves the journal empty, so the next comparison covers only the hooks since this call. The
    // vector object stays the same, which keeps the recorders' pointer valid.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    World world;
    std::vector<std::string> journal;
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(ComponentTest, AddedToActiveNodeWakesEnablesThenStartsBeforeFirstUpdate) {
    Node* node = Node::Create("A");
    node->AddComponent<Recorder>();
    // No step has run yet, so both hooks come from AddComponent itself.
    EXPECT_EQ(Take(), (Calls{"A.Awake", "A.OnEnable"}));
    world.Step(1.0 / 60);
    EXPECT_EQ(Take(), (Calls{"A.Start", "A.Update", "A.LateUpdate"}));
    world.Step(1.0 / 60);
    EXPECT_EQ(Take(), (Calls{"A.Update", "A.LateUpdate"}));
}

TEST_F(ComponentTest, InactiveNodeComponentIsAwakeButNotEnabledUntilActivated) {
    Node* parent = Node::Create("P");
    parent->SetActive(false);
    Node* child = Node::Create("C", parent);
    parent->AddComponent<Recorder>();
    child->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (Calls{"P.Awake", "C.Awake"}));
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());

    world.Step(1.0 / 60);
    EXPECT_TRUE(Take().empty());

    parent->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"P.OnEnable", "C.OnEnable"}));
    parent->SetActive(false);
    // Disabling runs in the reverse order of enabling: the child goes before its parent.
    EXPECT_EQ(Take(), (Calls{"C.OnDisable", "P.OnDisable"}));

    // Start waits for the first frame in which the component is enabled.
    parent->SetActive(true);
    // Drops the two OnEnable entries so that the next check begins with Start.
    Take();
    world.Step(1.0 / 60);
    // Each phase finishes for both components before the next begins, so C.Start comes ahead of
    // P.Update.
    EXPECT_EQ(Take(), (Calls{"P.Start", "C.Start", "P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate"}));
}

TEST_F(ComponentTest, EnabledFlagGatesUpdatesAndStartRunsOnce) {
    Node* node = Node::Create("A");
    auto* component = node->AddComponent<Recorder>();
    world.Step(1.0 / 60);
    Take();
    component->SetEnabled(false);
    EXPECT_FALSE(component->IsActiveAndEnabled());
    world.Step(1.0 / 60);
    component->SetEnabled(true);
    world.Step(1.0 / 60);
    // The step taken while disabled leaves nothing between the first two entries, and enabling
    // again brings no second Start.
    EXPECT_EQ(Take(), (Calls{"A.OnDisable", "A.OnEnable", "A.Update", "A.LateUpdate"}));

    // A disabled component on a node that becomes active stays quiet.
    component->SetEnabled(false);
    node->SetActive(false);
    node->SetActive(true);
    // The one entry comes from SetEnabled. Switching the node off and on adds nothing, because the
    // component was already disabled.
    EXPECT_EQ(Take(), (Calls{"A.OnDisable"}));
}

TEST_F(ComponentTest, DestroyWaitsForTheEndOfTheFrameAndGoesChildrenFirst) {
    Node* root = Node::Create("R");
    Node* child = Node::Create("C", root);
    Node* grandchild = Node::Create("G", child);
    root->AddComponent<Recorder>();
    child->AddComponent<Recorder>();
    grandchild->AddComponent<Recorder>();
    world.Step(1.0 / 60);
    Take();

    // A Ref turns null once its object is gone, whereas the raw pointers below must not be used
    // after the step.
    Ref<Node> childRef = child;
    Ref<Recorder> grandchildComponent = grandchild->GetComponent<Recorder>();
    Destroy(child);
    EXPECT_TRUE(childRef);
    EXPECT_TRUE(child->IsDestroyPending());
    world.Step(1.0 / 60);
    // The doomed nodes still get their Update and LateUpdate in this frame. Teardown then finishes
    // the grandchild, disable and destroy, before it touches the child.
    EXPECT_EQ(Take(), (Calls{"R.Update", "C.Update", "G.Update", "R.LateUpdate", "C.LateUpdate",
                             "G.LateUpdate", "G.OnDisable", "G.OnDestroy", "C.OnDisable", "C.OnDestroy"}));
    EXPECT_FALSE(childRef);
    EXPECT_EQ(childRef, nullptr);
    EXPECT_EQ(grandchildComponent.Get(), nullptr);
    EXPECT_EQ(root->ChildCount(), 0u);
}

TEST_F(ComponentTest, DestroyingOneComponentLeavesTheNode) {
    Node* node = Node::Create("A");
    auto* recorder = node->AddComponent<Recorder>();
    Take();
    Destroy(recorder);
    // Carries out the pending destruction without running a frame, so no Start or Update gets into
    // the journal.
    world.FlushDestroyed();
    EXPECT_EQ(Take(), (Calls{"A.OnDisable", "A.OnDestroy"}));
    EXPECT_EQ(node->GetComponent<Recorder>(), nullptr);
    world.Step(1.0 / 60);
    EXPECT_TRUE(Take().empty());
}

namespace {

// Adds a node with a recorder on its first Update, and destroys its own node on its second.
class Spawner : public Component {
protected:
    // The counter spreads the two actions over two frames. The new node is a child of this one, so
    // the destruction on the second call takes it along.
    void Update() override {
        ++updates;
        if (updates == 1) Node::Create("Spawned", &GetNode())->AddComponent<Recorder>();
        // The request is deferred, which lets a component ask for the removal of its own node
        // while its Update is still on the stack.
        if (updates == 2) Destroy(&GetNode());
    }

private:
    int updates = 0;
};

}  // namespace

TEST_F(ComponentTest, ChangesDuringAFrameJoinTheNextFrame) {
    Node* node = Node::Create("S");
    node->AddComponent<Spawner>();
    world.Step(1.0 / 60);
    // Created during Update: awake and enabled at once, started and updated from the next frame.
    EXPECT_EQ(Take(), (Calls{"Spawned.Awake", "Spawned.OnEnable"}));
    world.Step(1.0 / 60);
    // Although its parent was marked during this frame's Update, the spawned node gets its first
    // full frame before it is torn down.
    EXPECT_EQ(Take(), (Calls{"Spawned.Start", "Spawned.Update", "Spawned.LateUpdate", "Spawned.OnDisable",
                             "Spawned.OnDestroy"}));
    EXPECT_TRUE(world.SceneRoots().empty());
}

namespace {

// Empty on purpose: the lookups only need two distinct types to tell apart.
class Marker : public Component {};
class OtherMarker : public Component {};

}  // namespace

TEST_F(ComponentTest, LookupsFollowTreeOrderAndHonourInactiveNodes) {
    Node* first = Node::Create("First");
    Node* hidden = Node::Create("Hidden", first);
    Node* visible = Node::Create("Visible", first);
    hidden->SetActive(false);
    Marker* hiddenMarker = hidden->AddComponent<Marker>();
    Marker* visibleMarker = visible->AddComponent<Marker>();
    Node* second = Node::Create("Second");
    Marker* secondMarker = second->AddComponent<Marker>();
    Node* kept = Node::Create("Kept");
    kept->KeepAcrossSceneLoads();
    OtherMarker* keptMarker = kept->AddComponent<OtherMarker>();

    // Inactive nodes are skipped unless the argument is true, so the hidden marker loses here
    // although it comes first in the tree.
    EXPECT_EQ(first->GetComponentInChildren<Marker>(), visibleMarker);
    EXPECT_EQ(first->GetComponentInChildren<Marker>(true), hiddenMarker);
    EXPECT_EQ(first->GetComponentsInChildren<Marker>(true),
              (std::vector<Marker*>{hiddenMarker, visibleMarker}));
    EXPECT_EQ(world.FindFirstObjectOfType<Marker>(), visibleMarker);
    EXPECT_EQ(FindFirstObjectOfType<Marker>(true), hiddenMarker);
    EXPECT_EQ(FindObjectsOfType<Marker>(), (std::vector<Marker*>{visibleMarker, secondMarker}));
    // Kept roots are searched as well as the scene's roots.
    EXPECT_EQ(FindFirstObjectOfType<OtherMarker>(), keptMarker);
    // The search upwards begins at the component's own node, so the marker finds itself.
    EXPECT_EQ(hiddenMarker->GetComponentInParent<Marker>(true), hiddenMarker);
    EXPECT_EQ(visible->GetComponentInParent<OtherMarker>(), nullptr);

    // The whole inactive subtree is skipped, also when the node itself is active.
    first->SetActive(false);
    EXPECT_EQ(world.FindFirstObjectOfType<Marker>(), secondMarker);
    EXPECT_EQ(first->GetComponentInChildren<Marker>(), nullptr);
}

TEST_F(ComponentTest, LifecycleBatchWakesComponentsWhenItEnds) {
    Node* a = Node::Create("A");
    Node* b = Node::Create("B", a);
    {
        LifecycleBatch batch(world);
        b->AddComponent<Recorder>();
        a->AddComponent<Recorder>();
        EXPECT_TRUE(Take().empty());
    }
    // The order is that of adding and not of the tree: B is the child but was added first. Each
    // component is enabled before the next one wakes.
    EXPECT_EQ(Take(), (Calls{"B.Awake", "B.OnEnable", "A.Awake", "A.OnEnable"}));
}

namespace {

// Builds its own child on enable (as views build missing UI) and hides a sibling node named "Hidden".
class Builder : public Component {
protected:
    void OnEnable() override {
        Node& node = GetNode();
        // The check keeps a later enable from building a second child. The new recorder's Awake
        // and OnEnable run inside this hook.
        if (node.Find("Built") == nullptr) Node::Create("Built", &node)->AddComponent<Recorder>();
        if (Node* parent = node.Parent()) {
            if (Node* hidden = parent->Find("Hidden")) hidden->SetActive(false);
        }
    }
};

}  // namespace

TEST_F(ComponentTest, ChangesMadeByOnEnableDuringActivationAreNotDoubled) {
    Node* root = Node::Create("Root");
    root->SetActive(false);
    // Created before "Hidden", so the activation walk reaches the builder first and the sibling is
    // switched off before its turn.
    Node* view = Node::Create("View", root);
    view->AddComponent<Builder>();
    Node* hidden = Node::Create("Hidden", root);
    hidden->AddComponent<Recorder>();
    // Discards "Hidden.Awake", which was recorded even though the node sits under an inactive
    // root.
    Take();

    root->SetActive(true);
    // The child built during the walk is enabled once, by its own creation; the node hidden during the walk
    // never enables.
    EXPECT_EQ(Take(), (Calls{"Built.Awake", "Built.OnEnable"}));
    EXPECT_FALSE(hidden->ActiveInHierarchy());
    world.Step(1.0 / 60);
    EXPECT_EQ(Take(), (Calls{"Built.Start", "Built.Update", "Built.LateUpdate"}));
}

namespace {

class Failing : public Component {
protected:
    void Update() override { throw std::runtime_error("broken"); }
};

}  // namespace

TEST_F(ComponentTest, AFailingHookIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    // Created first, so its exception is thrown before the good component's Update in the same
    // frame.
    Node::Create("Bad")->AddComponent<Failing>();
    Node::Create("Good")->AddComponent<Recorder>();
    world.Step(1.0 / 60);
    world.Step(1.0 / 60);
    // One message per step: a failed hook does not disable the component, so it is called again in
    // the next frame.
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{"Update of a component on \"Bad\" failed: broken",
                                        "Update of a component on \"Bad\" failed: broken"}));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Good.LateUpdate"), 2);
}
