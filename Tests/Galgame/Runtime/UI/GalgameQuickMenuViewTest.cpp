#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Galgame/Runtime/UI/GalgameQuickMenuView.h"
#include "Galgame/Runtime/UI/ViewTestScene.h"
#include "Support/UiTestScene.h"

using namespace GalgameFramework;
using Engine::Node;

namespace {

// Notes its calls in a list that outlives it.
class FakeController : public Engine::Component, public GalgameQuickMenuActions {
public:
    std::vector<std::string>* calls = nullptr;
    void OpenSaveMenu() override { calls->push_back("save"); }
    void OpenLoadMenu() override { calls->push_back("load"); }
    void RestartStory() override { calls->push_back("restart"); }
};

Engine::Button* MenuButton(const std::string& name, Node* parent, float x) {
    Engine::Image* image = TestSupport::UiTestScene::ImageBox(name, parent, {x, 0, 100, 40});
    Engine::Text* label = Node::Create("Label", &image->GetNode())->AddComponent<Engine::Text>();
    label->fontStyle = Engine::FontStyle::Bold;
    return image->GetNode().AddComponent<Engine::Button>();
}

// A quick menu row as a scene file holds it: three buttons with labels, the menu's fields set before it
// wakes.
struct MenuScene {
    TestSupport::ViewTestScene scene;
    Node* menuNode = Node::Create("QuickMenu", scene.Canvas());
    Engine::Button* save = MenuButton("Save", menuNode, 0);
    Engine::Button* load = MenuButton("Load", menuNode, 200);
    Engine::Button* restart = MenuButton("Restart", menuNode, 400);
    GalgameQuickMenuView* menu = nullptr;
    FakeController* controller = Node::Create("Story")->AddComponent<FakeController>();
    std::vector<std::string> calls;
    int earlierClicks = 0;

    explicit MenuScene(bool show, bool withLoadButton = true) {
        scene.WriteFile("Galgame/Fonts/dialogue_bold.ttf", "bold");
        controller->calls = &calls;
        for (Engine::Button* button : {save, load, restart})
            button->onClick.AddListener([this] { ++earlierClicks; });
        Engine::LifecycleBatch batch(scene.World());
        menu = menuNode->AddComponent<GalgameQuickMenuView>();
        menu->quickSaveButton = save;
        if (withLoadButton) menu->quickLoadButton = load;
        menu->restartButton = restart;
        menu->showQuickMenu = show;
    }
};

TEST(GalgameQuickMenuViewTest, AMenuThatIsNotUsedSwitchesItselfOffWithItsButtonsUnwired) {
    MenuScene s(false);
    EXPECT_FALSE(s.menuNode->ActiveSelf());
    for (Engine::Button* button : {s.save, s.load, s.restart}) EXPECT_EQ(button->onClick.ListenerCount(), 0u);

    // Binding does not switch it on: whatever was added since is removed again and nothing is wired.
    s.restart->onClick.AddListener([&s] { ++s.earlierClicks; });
    s.menu->Bind(s.controller);
    EXPECT_FALSE(s.menuNode->ActiveSelf());
    for (Engine::Button* button : {s.save, s.load, s.restart}) {
        EXPECT_EQ(button->onClick.ListenerCount(), 0u);
        button->Click();
    }
    EXPECT_EQ(s.earlierClicks, 0);
    EXPECT_TRUE(s.calls.empty());
}

TEST(GalgameQuickMenuViewTest, BoundButtonsEachReachOneControllerOperation) {
    MenuScene s(true);
    EXPECT_TRUE(s.menuNode->ActiveSelf());
    s.menu->Bind(s.controller);
    s.menu->Bind(s.controller);  // a second bind still leaves one listener per button

    s.scene.Click(s.save->GetNode());
    s.scene.Click(s.load->GetNode());
    s.scene.Click(s.restart->GetNode());
    s.scene.Click(s.restart->GetNode());
    EXPECT_EQ(s.calls, (std::vector<std::string>{"save", "load", "restart", "restart"}));
    EXPECT_EQ(s.earlierClicks, 0);  // the scene's own listeners were replaced

    for (Engine::Button* button : {s.save, s.load, s.restart}) {
        auto* label = button->GetComponentInChildren<Engine::Text>();
        ASSERT_NE(label->font, nullptr);
        EXPECT_EQ(label->font->resourcePath, "Galgame/Fonts/dialogue_bold");
        EXPECT_EQ(label->fontStyle, Engine::FontStyle::Normal);
        EXPECT_FLOAT_EQ(label->lineSpacing, 1.2f);
    }
}

TEST(GalgameQuickMenuViewTest, MissingButtonsAndControllersAreSkipped) {
    MenuScene s(true, false);
    // No controller: the buttons keep what they had.
    s.menu->Bind(nullptr);
    s.save->Click();
    EXPECT_EQ(s.earlierClicks, 1);

    // The load button is not the menu's: it is left alone.
    s.menu->Bind(s.controller);
    s.load->Click();
    s.save->Click();
    EXPECT_EQ(s.earlierClicks, 2);
    EXPECT_EQ(s.calls, std::vector<std::string>{"save"});

    // A controller destroyed before its buttons is not called any more.
    Engine::Destroy(&s.controller->GetNode());
    s.scene.Step();
    s.restart->Click();
    EXPECT_EQ(s.calls, std::vector<std::string>{"save"});
}

}  // namespace
