/*
 * Builds a small scene from JSON and checks that the game's stage and audio components arrive with
 * their fields filled. Component types are registered first, then the text is parsed and the scene
 * built, because the build looks types up by name in the registry. The finished tree is then
 * searched by node name to compare references and numbers.
 */
#include <gtest/gtest.h>

#include "Engine/App/EngineComponents.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/Scene/SceneBuilder.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Image.h"
#include "Galgame/Runtime/Audio/GalgameAudioService.h"
#include "Galgame/Runtime/GalgameComponents.h"
#include "Galgame/Runtime/Stage/GalgameStageView.h"
#include "Support/TempFolder.h"

using namespace GalgameFramework;
using Engine::Vector2;

TEST(GalgameComponentsTest, SceneFilesNameTheStageAndAudioWithTheirFields) {
    TestSupport::TempFolder resources;
    Engine::ResourceStore store{{resources.Path()}};
    Engine::World world;
    Engine::ComponentRegistry registry;
    // The scene mixes engine types such as Canvas and Image with the game's own, so both
    // registrations must be done before the build.
    Engine::RegisterEngineComponents(registry);
    RegisterGalgameComponents(registry);
    // References are written as node paths starting at the root. The stage names its own children,
    // which appear later in the text than the component that refers to them.
    auto parsed = Engine::ParseSceneDescription(R"({"nodes": [{"name": "StoryCanvas",
        "components": [{"type": "Canvas"}],
        "children": [
            {"name": "Stage", "components": [{"type": "GalgameStageView", "backgroundImage": "StoryCanvas/Stage/Bg",
              "cgImage": "StoryCanvas/Stage/Cg", "characterLayer": "StoryCanvas/Stage/Layer",
              "sceneFadeDuration": 0.3, "centeredCharacterSize": [600, 1000], "centeredCharacterYOffset": -200}],
             "children": [{"name": "Bg", "components": [{"type": "Image"}]},
                          {"name": "Cg", "components": [{"type": "Image"}]},
                          {"name": "Layer"}]},
            {"name": "Audio", "components": [{"type": "GalgameAudioService", "pageTurnMaxSeconds": 0.8}]}
        ]}]})",
                                                "Stage.json");
    // Stops the test here on failure, since the next step dereferences the result.
    ASSERT_TRUE(parsed) << parsed.error();
    auto built = Engine::BuildScene(*parsed, registry, store);
    ASSERT_TRUE(built) << built.error();
    Engine::Node* stage = (*built)[0]->Find("Stage");
    auto* stageView = stage->GetComponent<GalgameStageView>();
    ASSERT_NE(stageView, nullptr);
    // The same kind of path gives different things depending on the field: the two image fields
    // receive the Image component on the named node, while characterLayer receives the node
    // itself, which has no components.
    EXPECT_EQ(stageView->backgroundImage.Get(), stage->Find("Bg")->GetComponent<Engine::Image>());
    EXPECT_EQ(stageView->cgImage.Get(), stage->Find("Cg")->GetComponent<Engine::Image>());
    EXPECT_EQ(stageView->characterLayer.Get(), stage->Find("Layer"));
    EXPECT_EQ(stageView->sceneFadeDuration, 0.3f);
    EXPECT_EQ(stageView->centeredCharacterSize, (Vector2{600, 1000}));
    EXPECT_EQ(stageView->centeredCharacterYOffset, -200);
    auto* audio = (*built)[0]->Find("Audio")->GetComponent<GalgameAudioService>();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->pageTurnMaxSeconds, 0.8f);
    // Registration also covers types that this scene does not use.
    EXPECT_NE(registry.Find("DataManager"), nullptr);
    EXPECT_NE(registry.Find("GalgameDialogueView"), nullptr);  // the story screen's views come along
}
