#include <gtest/gtest.h>

#include <vector>

#include "Engine/Scene/Node.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EnabledComponents.h"

using namespace Engine;

// Enabling, disabling and destroying N components does O(N) work in all (counted as entries moved while the
// list closes its holes), and the list keeps the order of enabling.
TEST(EnabledComponentsTest, AGroupOfManyIsBuiltAndClearedInLinearWork) {
    constexpr int Count = 20'000;
    World world;
    Node* canvas = Node::Create("Canvas");
    canvas->AddComponent<Canvas>();
    std::vector<Button*> buttons;
    for (int i = 0; i < Count; ++i) buttons.push_back(Node::Create("Option", canvas)->AddComponent<Button>());
    ASSERT_EQ(EnabledComponents<Selectable>::All(world).size(), std::size_t{Count});

    for (int i = 0; i < Count; i += 2) buttons[i]->SetEnabled(false);
    const std::vector<Selectable*>& half = EnabledComponents<Selectable>::All(world);
    ASSERT_EQ(half.size(), std::size_t{Count / 2});
    EXPECT_EQ(half.front(), buttons[1]);
    EXPECT_EQ(half.back(), buttons[Count - 1]);
    buttons[0]->SetEnabled(true);  // enabled again: at the end
    EXPECT_EQ(EnabledComponents<Selectable>::All(world).back(), buttons[0]);

    for (Button* button : buttons) Destroy(&button->GetNode());
    world.FlushDestroyed();
    EXPECT_TRUE(EnabledComponents<Selectable>::All(world).empty());
    EXPECT_LE(EnabledComponents<Selectable>::MovedEntries(world), std::size_t{2 * Count});
}
