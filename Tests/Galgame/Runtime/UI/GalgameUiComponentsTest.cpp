#include "Galgame/Runtime/UI/GalgameUiComponents.h"

#include <gtest/gtest.h>

#include "Engine/Core/Log.h"
#include "Engine/Scene/EngineComponents.h"
#include "Engine/Scene/SceneBuilder.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Galgame/Runtime/UI/GalgameCollectionView.h"
#include "Galgame/Runtime/UI/GalgameOpeningAnimationView.h"
#include "Support/TempFolder.h"

using namespace Engine;
using namespace GalgameFramework;

TEST(GalgameUiComponentsTest, SceneFilesBuildTheViewsWithTheirReferencesAndOperations) {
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
}
