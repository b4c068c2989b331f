/*
 * Checks, through the component's own layout counter, that a text reuses its computed layout until
 * its text, box size or alignment changes.
 */
#include <gtest/gtest.h>

#include "Engine/UI/Text.h"
#include "Support/UiTestScene.h"

using namespace Engine;
using TestSupport::UiTestScene;

TEST(UiTextTest, LayoutIsComputedAgainOnlyWhenSomethingChanged) {
    UiTestScene scene;
    Node* node = UiTestScene::Box("Body", scene.canvas, {0, 0, 100, 100});
    Text* text = node->AddComponent<Text>();
    text->text = "一";
    text->Layout();
    text->Layout();
    EXPECT_EQ(text->LayoutCount(), 1);
    text->text = "一二";  // the typewriter's next step
    EXPECT_EQ(text->Layout().glyphs.size(), 2u);
    EXPECT_EQ(text->LayoutCount(), 2);
    node->Transform().SetSizeDelta({20, 100});
    EXPECT_EQ(text->Layout().lines.size(), 2u);
    text->alignment = TextAnchor::LowerRight;
    text->Layout();
    // One layout each for the first text, the longer text, the narrower box and the new alignment;
    // the repeated call added none.
    EXPECT_EQ(text->LayoutCount(), 4);
}
