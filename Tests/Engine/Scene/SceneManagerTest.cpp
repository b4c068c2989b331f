/*
 * Runs a SceneManager against a temporary game folder with two good scenes and one that cannot be
 * built. LoadSceneNow switches before it returns, while LoadScene and QueueLoad only put in a
 * request that world.Step carries out at the end of the frame. After each switch the tests compare
 * the active name, the world's roots and the journal of Awake and OnDestroy calls. A load that
 * fails must leave all three as they were.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Log.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/World.h"
#include "Support/SceneFixtures.h"
#include "Support/TempFolder.h"

using namespace Engine;
using TestSupport::Controller;

namespace {

using Calls = std::vector<std::string>;

// Every scene made here has the same shape, two roots with a Controller on the first that refers
// to the Label on the second. Only the root's name and the text differ, which is how a test tells
// the scenes apart.
std::string SceneWith(const char* rootName, const char* labelText) {
    return std::string(R"({"nodes": [{"name": ")") + rootName +
           R"(", "components": [{"type": "Controller", "label": "Label"}, {"type": "Label"}]},
               {"name": "Label", "components": [{"type": "Label", "text": ")" +
           labelText + R"("}]}]})";
}

class SceneManagerTest : public ::testing::Test {
protected:
    SceneManagerTest() {
        game.Write("Scenes/scenes.json", R"({"scenes": ["Cover.json", "Story.json", "Broken.json"]})");
        game.Write("Scenes/Cover.json", SceneWith("CoverRoot", "title"));
        game.Write("Scenes/Story.json", SceneWith("StoryRoot", "story"));
        // This file is valid JSON with an unknown component type, so it fails when it is built.
        // The build list that names it still loads.
        game.Write("Scenes/Broken.json", R"({"nodes": [{"name": "X", "components": [{"type": "Nope"}]}]})");
        manager.SetRegistry(&registry);
        EXPECT_TRUE(manager.LoadBuildList(game.Path()));
        TestSupport::SceneJournal().clear();
    }

    std::vector<std::string> RootNames() const {
        std::vector<std::string> names;
        for (Node* root : world.Roots()) names.push_back(root->Name());
        return names;
    }

    // Returns the journal and leaves it empty, so each check sees only the calls made since the
    // last one.
    Calls Take() { return std::exchange(TestSupport::SceneJournal(), {}); }

    World world;
    // Declared before the manager, which is given its address, so it is destroyed after the
    // manager.
    ComponentRegistry registry = TestSupport::FixtureRegistry();
    TestSupport::TempFolder game;
    SceneManager manager;
};

}  // namespace

TEST_F(SceneManagerTest, StartsInTheFirstSceneAndLoadsByNameAtTheEndOfTheFrame) {
    EXPECT_EQ(manager.FirstSceneName(), "Cover");
    ASSERT_TRUE(manager.LoadSceneNow(manager.FirstSceneName()));
    EXPECT_EQ(manager.ActiveSceneName(), "Cover");
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"CoverRoot", "Label"}));
    Node* keeper = Node::Create("DataManager");
    // Lets this node outlive the switch: it is still among the roots after Story has replaced
    // Cover.
    keeper->KeepAcrossSceneLoads();
    Take();

    std::vector<std::string> loaded;
    manager.sceneLoaded.AddListener([&](const std::string& name) { loaded.push_back(name); });
    ASSERT_TRUE(manager.LoadScene("Story"));
    EXPECT_EQ(manager.ActiveSceneName(), "Cover");  // not before the frame ends
    EXPECT_TRUE(Take().empty());
    world.Step(1.0 / 60);
    EXPECT_EQ(manager.ActiveSceneName(), "Story");
    EXPECT_EQ(loaded, Calls{"Story"});
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"StoryRoot", "Label", "DataManager"}));
    // The old scene is gone before the new one wakes, and the new one wakes with its references set.
    EXPECT_EQ(Take(),
              (Calls{"CoverRoot.Controller.OnDestroy", "CoverRoot.Label.OnDestroy", "Label.Label.OnDestroy",
                     "StoryRoot.Controller.Awake", "StoryRoot.Label.Awake", "Label.Label.Awake"}));
    auto* controller = world.FindFirstObjectOfType<Controller>();
    EXPECT_EQ(controller->seenInAwake, "story");
    // The new controller found only itself in the world, so Cover's controller could no longer be
    // found by then.
    EXPECT_EQ(controller->controllersSeenInAwake, 1);
}

TEST_F(SceneManagerTest, TheLastRequestOfAFrameWins) {
    ASSERT_TRUE(manager.LoadSceneNow("Cover"));
    EXPECT_TRUE(manager.LoadScene("Story"));
    EXPECT_TRUE(manager.LoadScene("Cover"));
    world.Step(1.0 / 60);
    EXPECT_EQ(manager.ActiveSceneName(), "Cover");
    // One controller means that the scenes did not pile up: Story was never left open beside
    // Cover.
    EXPECT_EQ(world.FindObjectsOfType<Controller>().size(), 1u);
    EXPECT_FALSE(manager.IsLoadPending());
}

TEST_F(SceneManagerTest, AnUnknownNameOrABrokenFileLeavesTheOpenSceneAsItIs) {
    ASSERT_TRUE(manager.LoadSceneNow("Cover"));
    Take();
    LogCapture log;
    // Names are case-sensitive, and an unknown one is refused at the request, before any frame
    // runs.
    EXPECT_FALSE(manager.LoadScene("cover"));
    EXPECT_FALSE(manager.LoadSceneNow("Missing"));
    EXPECT_EQ(
        log.Messages(LogLevel::Error),
        (Calls{"Scene \"cover\" cannot be loaded: it is not in the build list (Scenes/scenes.json).",
               "Scene \"Missing\" cannot be loaded: it is not in the build list (Scenes/scenes.json)."}));
    log.Clear();

    // A caller that reports the failure itself gets the reason instead of the log line.
    Result<void> queued = manager.QueueLoad("Nowhere");
    EXPECT_FALSE(queued);
    EXPECT_EQ(queued.error(),
              "Scene \"Nowhere\" cannot be loaded: it is not in the build list (Scenes/scenes.json).");
    EXPECT_TRUE(log.Entries().empty());

    // The name is in the build list, so the request is accepted. The fault shows only when the
    // step tries to build the scene, and by then it can only be logged.
    EXPECT_TRUE(manager.LoadScene("Broken"));
    world.Step(1.0 / 60);
    ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
    const std::string error = log.Messages(LogLevel::Error)[0];
    EXPECT_NE(error.find("Broken.json\", node \"X\": unknown component type \"Nope\""), std::string::npos)
        << error;
    EXPECT_EQ(manager.ActiveSceneName(), "Cover");
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"CoverRoot", "Label"}));
    // No OnDestroy was recorded, so the open scene was not torn down before the new one proved
    // buildable.
    EXPECT_TRUE(Take().empty());

    // The build list was read earlier and still knows Story, so this load fails on the missing
    // file and not on the name.
    std::filesystem::remove(game.Path() / "Scenes/Story.json");
    EXPECT_FALSE(manager.LoadSceneNow("Story"));
    EXPECT_EQ(manager.ActiveSceneName(), "Cover");
}
