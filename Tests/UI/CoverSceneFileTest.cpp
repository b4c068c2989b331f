/*
 * Checks the title scene stored in the game's Assets folder, first its place in the build list and
 * then its behaviour once loaded. The fixture fills a component registry, hands it with a
 * two-entry build list to a scene manager, and installs settings, resources and a temporary data
 * folder for the time of one test. Clicks travel as a player's would: a node is found by path,
 * laid out, and pressed at its centre through the event system, which reaches the controller
 * through the buttons. Effects are then read back from the nodes, the log, the quit flag and the
 * name of the active scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Engine/App/EngineComponents.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/DataDirectory.h"
#include "Engine/Platform/SettingsStore.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/Scene/SceneBuildList.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutPass.h"
#include "Engine/UI/Text.h"
#include "Galgame/Runtime/GalgameComponents.h"
#include "Galgame/Runtime/UI/GalgameFontUtility.h"
#include "Support/TempFolder.h"
#include "UI/CoverController.h"

namespace {

const std::filesystem::path GameFolder = std::filesystem::path(GALGAME_SOURCE_DIR) / "Assets";

// The shipped title scene, loaded by the scene manager over the game's own resources, with an empty story
// scene of the test's own behind the name "LunveroDirectorCut".
class CoverSceneFileTest : public ::testing::Test {
protected:
    // The quit flag and the font cache are reached through static functions, so an earlier test
    // may have left something in them; both are reset before any scene is loaded. The registry is
    // filled and the build list set here because LoadSceneNow("Cover") needs both. data.Write
    // returns the path of the file it wrote, which serves as the story scene's file.
    CoverSceneFileTest() {
        GalgameFramework::GalgameFontUtility::ForgetCachedFontsForTests();
        Engine::Application::ClearQuitRequest();
        Engine::RegisterEngineComponents(registry);
        GalgameFramework::RegisterGalgameComponents(registry);
        scenes.SetRegistry(&registry);
        Engine::SceneBuildList list;
        list.scenes.push_back({"Cover", GameFolder / "Scenes/Cover.json"});
        list.scenes.push_back({"LunveroDirectorCut", data.Write("story.json", R"({"nodes": []})")});
        scenes.SetBuildList(std::move(list));
    }
    // This body runs before the members are destroyed, so the cached fonts are dropped while the
    // resource store still exists, and the next test finds no quit request.
    ~CoverSceneFileTest() override {
        Engine::Application::ClearQuitRequest();
        GalgameFramework::GalgameFontUtility::ForgetCachedFontsForTests();
    }

    // The first path segment picks a scene root and the rest is looked up below it: "Canvas/Title"
    // splits at index 6 into the root "Canvas" and the child path "Title". Without a slash only
    // the exact root name matches; the npos check keeps slash + 1 from wrapping round to 0.
    // Returns null when no root fits.
    Engine::Node* Find(std::string_view path) const {
        for (Engine::Node* root : world.SceneRoots()) {
            if (path == root->Name()) return root;
            const auto slash = path.find('/');
            if (path.substr(0, slash) == root->Name() && slash != std::string_view::npos) {
                return root->Find(path.substr(slash + 1));
            }
        }
        return nullptr;
    }

    // The layout pass comes first so that the centre takes in panels opened by earlier clicks. The
    // press goes to whatever lies on top at that point, not necessarily to the named node. A
    // failed ASSERT leaves only this helper; the calling test goes on.
    void Click(std::string_view path) {
        Engine::Node* node = Find(path);
        ASSERT_NE(node, nullptr) << path;
        Engine::LayoutPass::Run(world);
        const Engine::Vector2 point = node->Transform().WorldCenter();
        events.PointerDown(point);
        events.PointerUp(point);
    }

    // Warnings other than the missing role fonts, which the game finds outside its resource folder.
    std::vector<std::string> WarningsBesideFonts() const {
        std::vector<std::string> found;
        for (const std::string& message : log.Messages(Engine::LogLevel::Warning)) {
            if (message.find("Galgame/Fonts/") == std::string::npos) found.push_back(message);
        }
        return found;
    }

    // Declaration order matters here: the data folder comes before the scope and the settings that
    // take its path, the world before its event system, and each object before the ScopedCurrent
    // that installs it. Destruction runs the other way round.
    TestSupport::TempFolder data;
    Engine::ScopedDataDirectory dataScope{data.Path()};
    Engine::SettingsStore settings{data.Path() / "settings.json"};
    Engine::ScopedCurrent<Engine::SettingsStore> installedSettings{settings};
    Engine::ResourceStore store{{GameFolder / "Resources"}};
    Engine::ScopedCurrent<Engine::ResourceStore> storeScope{store};
    Engine::LogCapture log;
    Engine::World world;
    Engine::EventSystem events{&world};
    Engine::ComponentRegistry registry;
    Engine::SceneManager scenes;
    Engine::ScopedCurrent<Engine::SceneManager> installedScenes{scenes};
};

}  // namespace

TEST(CoverBuildListTest, TheTitleIsTheGamesFirstSceneAndTheStoryFollows) {
    const Engine::Result<Engine::SceneBuildList> result = Engine::LoadSceneBuildList(GameFolder);
    ASSERT_TRUE(result) << result.error();
    // An ASSERT, because the two lines below index the list.
    ASSERT_GE(result->scenes.size(), 2u);
    EXPECT_EQ(result->scenes[0].name, "Cover");
    EXPECT_EQ(result->scenes[1].name, "LunveroDirectorCut");
}

TEST_F(CoverSceneFileTest, TheMenuButtonsReachTheControllersOperations) {
    ASSERT_TRUE(scenes.LoadSceneNow("Cover"));
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty());
    EXPECT_TRUE(WarningsBesideFonts().empty());

    const auto* background = Find("Canvas/Background")->GetComponent<Engine::Image>();
    ASSERT_NE(background->sprite, nullptr);
    EXPECT_EQ(background->sprite->texture->resourcePath, "Galgame/UI/cover_background");
    EXPECT_FALSE(Find("Canvas/Title")->GetComponent<Engine::Text>()->text.empty());
    const struct {
        const char* path;
        const char* label;
    } buttons[] = {{"Canvas/StartButton", "开始游戏"},
                   {"Canvas/ContinueButton", "继续游戏"},
                   {"Canvas/SettingsButton", "游戏设置"},
                   {"Canvas/QuitButton", "退出游戏"}};
    for (const auto& button : buttons) {
        SCOPED_TRACE(button.path);
        Engine::Node* node = Find(button.path);
        ASSERT_NE(node, nullptr);
        EXPECT_NE(node->GetComponent<Engine::Button>(), nullptr);
        EXPECT_EQ(node->GetComponentInChildren<Engine::Text>()->text, button.label);
    }

    Click("Canvas/SettingsButton");
    // The panel is looked up after the click, so the test holds whether the panel exists from the
    // start or is created on first use.
    Engine::Node* settingsPanel = Find("Canvas/SettingsPanel");
    ASSERT_NE(settingsPanel, nullptr);
    EXPECT_TRUE(settingsPanel->ActiveSelf());
    Click("Canvas/SettingsPanel/SettingsCard/CloseButton");
    EXPECT_FALSE(settingsPanel->ActiveSelf());

    Click("Canvas/ContinueButton");
    Engine::Node* loadPanel = Find("Canvas/SaveLoadPanel");
    ASSERT_NE(loadPanel, nullptr);
    EXPECT_TRUE(loadPanel->ActiveSelf());
    EXPECT_EQ(loadPanel->Find("Title")->GetComponent<Engine::Text>()->text, "读取进度");
    // The data folder is new and no slot file was written, so slot 1 reads as empty and not
    // loadable.
    EXPECT_EQ(loadPanel->Find("SaveSlotLayout/SaveSlot1/Label")->GetComponent<Engine::Text>()->text,
              "存档 1\n空存档\n不可读取");
    Click("Canvas/SaveLoadPanel/Close");
    EXPECT_FALSE(loadPanel->ActiveSelf());

    Click("Canvas/QuitButton");
    // Quitting only raises a flag here, so the test can go on and click the start button.
    EXPECT_TRUE(Engine::Application::IsQuitRequested());

    Click("Canvas/StartButton");
    // One frame is stepped before the active scene is checked, which leaves room for a load that
    // is carried out between frames.
    world.Step(1.0 / 60);
    EXPECT_EQ(scenes.ActiveSceneName(), "LunveroDirectorCut");
    // No controller may remain: the story scene replaces the title and is not added beside it.
    EXPECT_EQ(Engine::FindFirstObjectOfType<UI::CoverController>(true), nullptr);
}
