// UI parts sit on their node and the enabled UI lists on their world: two worlds side by side never see each
// other's components, and one can end before the other.
#include <gtest/gtest.h>

#include <memory>

#include "Engine/UI/DrawListBuilder.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/UiParts.h"
#include "Support/UiTestScene.h"

using namespace Engine;
using TestSupport::UiTestScene;

namespace {

std::size_t DrawnItems(World& world) {
    DrawList list;
    DrawListBuilder::Build(world, list);
    return list.items.size();
}

}  // namespace

TEST(UiPartsTest, WorldsSideBySideDrawAndHitOnlyTheirOwnComponents) {
    auto first = std::make_unique<UiTestScene>();
    Image* firstImage = UiTestScene::ImageBox("A", first->canvas, {0, 0, 100, 100});
    EventSystem firstEvents(&first->world);
    auto second = std::make_unique<UiTestScene>();  // the current world from here on
    UiTestScene::ImageBox("B1", second->canvas, {0, 0, 100, 100});
    UiTestScene::ImageBox("B2", second->canvas, {0, 0, 100, 100});

    EXPECT_EQ(DrawnItems(first->world), 1u);
    EXPECT_EQ(DrawnItems(second->world), 2u);
    EXPECT_EQ(firstEvents.Raycast({50, 50}), firstImage);
    EXPECT_EQ(UiParts::GraphicOf(firstImage->GetNode()), firstImage);

    // The older world ends first; the newer one stays current and keeps its parts.
    first.reset();
    EXPECT_EQ(&World::Current(), &second->world);
    EXPECT_EQ(DrawnItems(second->world), 2u);
}

TEST(UiPartsTest, ANodeWithoutUiComponentsHasNoParts) {
    UiTestScene scene;
    Node* node = UiTestScene::Box("Plain", scene.canvas, {0, 0, 10, 10});
    EXPECT_EQ(UiParts::Of(*node), nullptr);
    Image* image = node->AddComponent<Image>();
    ASSERT_NE(UiParts::Of(*node), nullptr);
    Destroy(image);
    scene.world.FlushDestroyed();
    EXPECT_EQ(UiParts::Of(*node), nullptr);
}
