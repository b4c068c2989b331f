#include <gtest/gtest.h>

#include "Engine/Core/Log.h"
#include "Engine/Scene/EngineComponents.h"
#include "Engine/Scene/SceneBuilder.h"
#include "Engine/Scene/SceneDescription.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Galgame/Runtime/UI/GalgameChoiceView.h"
#include "Galgame/Runtime/UI/GalgameCollectionView.h"
#include "Galgame/Runtime/UI/GalgameDialogueView.h"
#include "Galgame/Runtime/UI/GalgameFontUtility.h"
#include "Galgame/Runtime/UI/GalgameOpeningAnimationView.h"
#include "Galgame/Runtime/UI/GalgameUiComponents.h"
#include "Galgame/Runtime/UI/ViewTestScene.h"
#include "Support/TempFolder.h"

using namespace GalgameFramework;

namespace {

TEST(GalgameUiComponentsTest, SceneFilesBuildTheViewsWithTheirReferences) {
    TestSupport::ViewTestScene scene;
    Engine::ComponentRegistry registry;
    Engine::RegisterEngineComponents(registry);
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

TEST(GalgameUiComponentsTest, SceneFilesBuildTheViewsWithTheirReferencesAndOperations) {
    using namespace Engine;
    World world;
    TestSupport::TempFolder resources;
    ResourceStore store{{resources.Path()}};
    ScopedResourceStore scopedStore(store);
    LogCapture log;  // the opening has no pictures here
    ComponentRegistry registry;
    RegisterEngineComponents(registry);
    RegisterGalgameUiComponents(registry);

    auto parsed = ParseSceneDescription(R"({"nodes": [
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Shelf", "components": [
                {"type": "Image"},
                {"type": "GalgameCollectionView", "toggleButton": "Canvas/Shelf/Tab"}],
             "children": [{"name": "Tab", "components": [{"type": "Image"}, {"type": "Button"}]}]},
            {"name": "OpenShelf", "components": [
                {"type": "Image"},
                {"type": "Button", "onClick": [{"node": "Canvas/Shelf", "operation": "ToggleOpen"}]}]},
            {"name": "Intro", "active": false, "components": [
                {"type": "GalgameOpeningAnimationView", "subtitleText": "Canvas/Intro/Caption"}],
             "children": [{"name": "Caption", "components": [{"type": "Text", "fontSize": 20}]}]}
        ]}]})",
                                        "Story.scene.json");
    ASSERT_TRUE(parsed.scene.has_value()) << parsed.error;
    SceneBuildResult built = BuildScene(*parsed.scene, registry, store);
    ASSERT_TRUE(built) << built.error;
    Node* canvas = built.roots.at(0);

    auto* collection = canvas->Find("Shelf")->GetComponent<GalgameCollectionView>();
    ASSERT_NE(collection, nullptr);
    collection->Initialize(nullptr);
    EXPECT_EQ(collection->toggleButton.Get(), canvas->Find("Shelf/Tab")->GetComponent<Button>());
    EXPECT_EQ(canvas->Find("Shelf/ToggleButton"), nullptr);
    canvas->Find("OpenShelf")->GetComponent<Button>()->Click();
    EXPECT_TRUE(collection->IsOpen());

    auto* opening = world.FindFirstObjectOfType<GalgameOpeningAnimationView>(true);
    ASSERT_NE(opening, nullptr);
    opening->Play("", nullptr, nullptr);
    EXPECT_EQ(canvas->Find("Intro/Caption")->GetComponent<Text>()->fontSize, 46);
    EXPECT_EQ(canvas->Find("Intro/OpeningSubtitle"), nullptr);
    GalgameOpeningAnimationView::ForgetCachedPictures();
    GalgameFontUtility::ForgetCachedFontsForTests();
}

}  // namespace
