#include <gtest/gtest.h>

#include "Engine/Scene/SceneBuilder.h"
#include "Engine/Scene/SceneDescription.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Galgame/Runtime/UI/GalgameChoiceView.h"
#include "Galgame/Runtime/UI/GalgameDialogueView.h"
#include "Galgame/Runtime/UI/GalgameUiComponents.h"
#include "Galgame/Runtime/UI/ViewTestScene.h"

using namespace GalgameFramework;

namespace {

TEST(GalgameUiComponentsTest, SceneFilesBuildTheViewsWithTheirReferences) {
    TestSupport::ViewTestScene scene;
    Engine::ComponentRegistry registry;
    registry.Register<Engine::Image>("Image");
    registry.Register<Engine::Text>("Text");
    registry.Register<Engine::Button>("Button");
    RegisterGalgameUiComponents(registry);

    auto parsed = Engine::ParseSceneDescription(R"({"nodes": [
        {"name": "Screen", "children": [
            {"name": "DialoguePanel",
             "components": [{"type": "Image"},
                            {"type": "GalgameDialogueView", "bodyText": "Screen/DialoguePanel/Body",
                             "advanceButton": "Screen/DialoguePanel/Advance",
                             "dialogueUiConfigResourcePath": "Story/Box"}],
             "children": [{"name": "Advance", "components": [{"type": "Image"}, {"type": "Button"}]},
                          {"name": "Body", "components": [{"type": "Text"}]}]},
            {"name": "Choices",
             "components": [{"type": "GalgameChoiceView", "buttonRoot": "Screen/Choices/Column",
                             "choiceButtonTemplate": "Screen/Choices/Column/Template"}],
             "children": [{"name": "Column", "children": [
                 {"name": "Template", "active": false, "components": [{"type": "Image"}, {"type": "Button"}]}]}]}
        ]}]})",
                                                "Story.json");
    ASSERT_TRUE(parsed.scene) << parsed.error;
    auto built = Engine::BuildScene(*parsed.scene, registry);
    ASSERT_TRUE(built) << built.error;

    auto* dialogue = scene.World().FindFirstObjectOfType<GalgameDialogueView>();
    ASSERT_NE(dialogue, nullptr);
    EXPECT_EQ(dialogue->dialogueUiConfigResourcePath, "Story/Box");
    ASSERT_NE(dialogue->bodyText.Get(), nullptr);
    EXPECT_EQ(dialogue->bodyText->GetNode().Name(), "Body");
    // It woke with its references in place: the box is built and the advance button is bound.
    EXPECT_TRUE(scene.Log().Contains(
        Engine::LogLevel::Warning,
        "Missing dialogue UI config at Resources/Story/Box.json. Runtime defaults will be used."));
    EXPECT_NE(dialogue->GetNode().Find("DialogueActions"), nullptr);
    int advances = 0;
    dialogue->AdvanceRequested.AddListener([&] { ++advances; });
    dialogue->advanceButton->Click();
    EXPECT_EQ(advances, 1);

    auto* choices = scene.World().FindFirstObjectOfType<GalgameChoiceView>();
    ASSERT_NE(choices, nullptr);
    EXPECT_EQ(choices->buttonRoot->Name(), "Column");
    EXPECT_EQ(choices->choiceButtonTemplate->GetNode().Name(), "Template");
}

}  // namespace
