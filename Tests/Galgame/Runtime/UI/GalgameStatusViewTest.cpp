/*
 * Checks the view that shows an objective and a progress line in two text nodes. Each value lives
 * twice: the node gets a display form, with a prefix on the objective and nothing at all for blank
 * input, while the view keeps the string exactly as it was given. Setting either value also
 * restyles both texts.
 */
#include <gtest/gtest.h>

#include "Galgame/Runtime/UI/GalgameStatusView.h"
#include "Galgame/Runtime/UI/ViewTestScene.h"

using namespace GalgameFramework;
using Engine::Node;

namespace {

// A status view wired to two text nodes. The scene is declared first because the text nodes are
// created on its canvas by the initializers that follow.
struct StatusScene {
    TestSupport::ViewTestScene scene;
    Engine::Text* objective = Node::Create("Objective", scene.Canvas())->AddComponent<Engine::Text>();
    Engine::Text* progress = Node::Create("Progress", scene.Canvas())->AddComponent<Engine::Text>();
    GalgameStatusView* view = nullptr;

    StatusScene() {
        // Both font files have to be there before the view wakes, since it looks up its fonts at
        // creation. Only the resource path is checked later, so placeholder words do as content.
        scene.WriteFile("Galgame/Fonts/dialogue_regular.ttf", "regular");
        scene.WriteFile("Galgame/Fonts/dialogue_bold.ttf", "bold");
        // The batch ends with the constructor, after both references are assigned, and only then
        // does the view wake.
        Engine::LifecycleBatch batch(scene.World());  // the scene's references are in place when it wakes
        view = Node::Create("Status", scene.Canvas())->AddComponent<GalgameStatusView>();
        view->objectiveText = objective;
        view->progressText = progress;
    }
};

TEST(GalgameStatusViewTest, ShowsThePrefixedObjectiveAndTheProgressAndRemembersBothAsGiven) {
    StatusScene s;
    EXPECT_EQ(s.view->CurrentObjective(), "");
    EXPECT_EQ(s.view->CurrentProgress(), "");

    s.view->SetObjective("找到钥匙");
    s.view->SetProgress("线索 2/5");
    EXPECT_EQ(s.objective->text, "目标：找到钥匙");
    EXPECT_EQ(s.view->CurrentObjective(), "找到钥匙");
    EXPECT_EQ(s.progress->text, "线索 2/5");
    EXPECT_EQ(s.view->CurrentProgress(), "线索 2/5");

    // Kept untrimmed; blank values show an empty text but are remembered as they were.
    s.view->SetObjective(" 离开 ");
    EXPECT_EQ(s.objective->text, "目标： 离开 ");
    // U+3000 is the full-width space, so blank means more than ASCII white space. The prefix is
    // dropped as well: a lone "目标：" must not remain.
    s.view->SetObjective("\u3000 ");
    s.view->SetProgress("\t");
    EXPECT_EQ(s.objective->text, "");
    EXPECT_EQ(s.view->CurrentObjective(), "\u3000 ");
    EXPECT_EQ(s.progress->text, "");
    EXPECT_EQ(s.view->CurrentProgress(), "\t");

    s.view->Restore("回到车站", "");
    EXPECT_EQ(s.objective->text, "目标：回到车站");
    EXPECT_EQ(s.progress->text, "");
    EXPECT_EQ(s.view->CurrentProgress(), "");

    s.view->Clear();
    EXPECT_EQ(s.objective->text, "");
    EXPECT_EQ(s.progress->text, "");
    EXPECT_EQ(s.view->CurrentObjective(), "");
    EXPECT_EQ(s.view->CurrentProgress(), "");
}

TEST(GalgameStatusViewTest, FontsAreAppliedAtCreationAndAgainAtEverySet) {
    StatusScene s;
    ASSERT_NE(s.objective->font, nullptr);
    EXPECT_EQ(s.objective->font->resourcePath, "Galgame/Fonts/dialogue_bold");
    EXPECT_FLOAT_EQ(s.objective->lineSpacing, 1.15f);
    EXPECT_EQ(s.progress->font->resourcePath, "Galgame/Fonts/dialogue_regular");
    EXPECT_FLOAT_EQ(s.progress->lineSpacing, 1.2f);

    // Something else restyled the texts since: the next set puts the roles back on both.
    s.objective->fontStyle = Engine::FontStyle::Bold;
    s.objective->lineSpacing = 3;
    s.progress->font = nullptr;
    // Only the progress is set, yet the objective's style and spacing must come back too.
    s.view->SetProgress("1/3");
    EXPECT_EQ(s.objective->fontStyle, Engine::FontStyle::Normal);
    EXPECT_FLOAT_EQ(s.objective->lineSpacing, 1.15f);
    ASSERT_NE(s.progress->font, nullptr);
    EXPECT_EQ(s.progress->font->resourcePath, "Galgame/Fonts/dialogue_regular");
    // Both fonts were found among the files written by StatusScene; no lookup gave a warning.
    EXPECT_TRUE(s.scene.Warnings().empty());
}

TEST(GalgameStatusViewTest, WithoutTextNodesTheValuesAreStillKept) {
    TestSupport::ViewTestScene scene;
    // Neither text reference is set, so Restore has nothing to write to and must still remember
    // both values.
    auto* view = Node::Create("Status", scene.Canvas())->AddComponent<GalgameStatusView>();
    view->Restore("目标", "进度");
    EXPECT_EQ(view->CurrentObjective(), "目标");
    EXPECT_EQ(view->CurrentProgress(), "进度");
    EXPECT_TRUE(view->GetNode().ActiveSelf());
}

}  // namespace
