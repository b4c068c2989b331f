// Text in the dialogue box fits its rectangle: a name or a line too long for it shrinks (never below the
// smallest size, and then it keeps only the lines that fit), text that fits keeps its size, and no rectangle
// moves. With the name plate switch the plate widens to a long name instead, up to its maximum.

#include <gtest/gtest.h>

#include <string>

#include "Engine/Resources/ResourceStore.h"
#include "Engine/UI/LayoutPass.h"
#include "Galgame/Runtime/UI/DialogueBoxScene.h"
#include "Galgame/Runtime/UI/GalgameDialogueView.h"

using namespace GalgameFramework;
using Engine::Rect;
using TestSupport::ExpectRect;

namespace {

std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

struct Fitted {
    float size = 0;
    bool truncated = false;
    std::size_t glyphs = 0;
};

Fitted Fit(const Engine::Text& text) {
    const Engine::TextLayout& layout = text.Layout();
    return {layout.fontSize, layout.truncated, layout.glyphs.size()};
}

class GalgameDialogueTextFitTest : public ::testing::Test {
protected:
    TestSupport::DialogueBoxScene box;
    GalgameDialogueView& view = *box.view;

    Engine::Text& Speaker() const {
        return *box.Child("SpeakerNamePlate/Speaker")->GetComponent<Engine::Text>();
    }
    void Show(const std::string& speaker, const std::string& line) {
        view.ShowLine(speaker, line, 0);
        Engine::LayoutPass::Run(box.scene.World());
    }
};

TEST_F(GalgameDialogueTextFitTest, ALongSpeakerNameShrinksInsideThePlateAShortOneKeepsItsSize) {
    Show("同学", "台词");
    EXPECT_EQ(Fit(Speaker()).size, 28);

    Show("图书馆管理员", "台词");
    const Fitted fitted = Fit(Speaker());
    EXPECT_LT(fitted.size, 28);
    EXPECT_GE(fitted.size, GalgameDialogueView::SpeakerMinFontSize);
    EXPECT_FALSE(fitted.truncated);
    EXPECT_EQ(fitted.glyphs, 6u) << "every letter of the name is shown";
    EXPECT_EQ(Speaker().fontSize, 28) << "the configured size is kept";

    // The plate stays where the layout puts it: 340 right of the box's left edge, 22 above its top.
    const Rect boxRect = TestSupport::ViewTestScene::WorldRect(*box.box);
    ExpectRect(box.Child("SpeakerNamePlate"), {boxRect.x + 340, boxRect.y + boxRect.height - 32, 190, 54});
}

TEST_F(GalgameDialogueTextFitTest, ANameFarTooLongForThePlateClipsAtTheSmallestSize) {
    Show(Repeat("管", 40), "台词");
    const Fitted fitted = Fit(Speaker());
    EXPECT_EQ(fitted.size, GalgameDialogueView::SpeakerMinFontSize);
    EXPECT_TRUE(fitted.truncated);
    EXPECT_LE(Speaker().Layout().size.y, Speaker().GetNode().Transform().Size().y + 0.01f);
}

TEST_F(GalgameDialogueTextFitTest, BodyTextShrinksForTheWholeLineAndNeverReachesTheActionRow) {
    Show("同学", "短句。");
    EXPECT_EQ(box.body->fontSize, 34);

    const std::string longLine = Repeat("雨一直下，站台上的人越来越少。", 6);
    view.ShowLine("同学", longLine, 45);
    Engine::LayoutPass::Run(box.scene.World());
    const float chosen = box.body->fontSize;
    EXPECT_LT(chosen, 34);
    EXPECT_GE(chosen, GalgameDialogueView::BodyMinFontSize);
    // The size is the whole line's from its first letter on, so it does not jump while typing.
    box.scene.Step(30);
    EXPECT_EQ(box.body->fontSize, chosen);
    view.CompleteTyping();
    const Fitted fitted = Fit(*box.body);
    EXPECT_EQ(fitted.size, chosen);
    EXPECT_FALSE(fitted.truncated);

    // Every kept line lies inside the body's rectangle, which ends above the action row.
    const Rect bodyRect = TestSupport::ViewTestScene::WorldRect(box.body->GetNode());
    const Rect rowRect = TestSupport::ViewTestScene::WorldRect(*box.Child("DialogueActions"));
    EXPECT_GE(bodyRect.y, rowRect.y + rowRect.height);
    EXPECT_LE(box.body->Layout().size.y, bodyRect.height + 0.01f);

    // The next short line is back at the scene's size.
    Show("同学", "短句。");
    EXPECT_EQ(box.body->fontSize, 34);
}

TEST_F(GalgameDialogueTextFitTest, ALineTooLongEvenAtTheSmallestSizeKeepsTheLinesThatFit) {
    Show("", Repeat("很长的独白。", 80));
    const Fitted fitted = Fit(*box.body);
    EXPECT_EQ(fitted.size, GalgameDialogueView::BodyMinFontSize);
    EXPECT_TRUE(fitted.truncated);
    const Rect bodyRect = TestSupport::ViewTestScene::WorldRect(box.body->GetNode());
    EXPECT_LE(box.body->Layout().size.y, bodyRect.height + 0.01f);
}

TEST(GalgameDialogueNamePlateTest, WithTheSwitchThePlateWidensToTheNameUpToItsMaximum) {
    TestSupport::DialogueBoxScene box(
        {.configJson = R"({"namePlateFitsText": true, "namePlateMaxWidth": 300})"});
    auto show = [&](const std::string& speaker) {
        box.view->ShowLine(speaker, "台词", 0);
        Engine::LayoutPass::Run(box.scene.World());
        return TestSupport::ViewTestScene::WorldRect(*box.Child("SpeakerNamePlate")).width;
    };
    auto* speaker = box.Child("SpeakerNamePlate/Speaker")->GetComponent<Engine::Text>();

    EXPECT_FLOAT_EQ(show("同学"), 190) << "a short name keeps the plate's own width";
    const float wide = show("图书馆管理员");
    EXPECT_GT(wide, 190);
    EXPECT_LE(wide, 300);
    EXPECT_EQ(Fit(*speaker).size, 28) << "the widened plate holds the name at its full size";
    EXPECT_FLOAT_EQ(show(Repeat("管", 30)), 300);
    EXPECT_LT(Fit(*speaker).size, 28) << "past the maximum the name shrinks";
    EXPECT_FLOAT_EQ(show("同学"), 190);
}

TEST(GalgameDialogueClearTest, ClearLineEmptiesTextNamePlateAndPortraitUntilTheNextLine) {
    TestSupport::DialogueBoxScene box;
    box.scene.WritePicture("Galgame/Characters/heroine", 500, 790);
    box.view->ShowLine("同学", "台词", 0);
    box.view->SetSpeakerPortrait(Engine::ResourceStore::Current().LoadSprite("Galgame/Characters/heroine"));
    ASSERT_TRUE(box.Child("SpeakerPortrait")->ActiveSelf());

    box.view->ClearLine();
    EXPECT_EQ(box.body->text, "");
    EXPECT_FALSE(box.Child("SpeakerNamePlate")->ActiveSelf());
    EXPECT_FALSE(box.Child("SpeakerPortrait")->ActiveSelf());
    EXPECT_FALSE(box.view->IsTyping());
    EXPECT_TRUE(box.box->ActiveSelf()) << "the box itself stays";

    box.view->ShowLine("同学", "下一句", 0);
    EXPECT_EQ(box.body->text, "下一句");
    EXPECT_TRUE(box.Child("SpeakerNamePlate")->ActiveSelf());
}

}  // namespace
