/*
 * Shows lists of options through a choice view and checks the buttons it makes, their look and
 * place, and what a click hands back. The fixture builds the panel, column and inactive template
 * by hand and assigns them to the view before the first list is shown. Each list is filtered by
 * the fixture's state, and the buttons are copies of the template placed in the column beside it.
 * Replaced buttons stop counting as active children at once but are destroyed only when the frame
 * ends, so child counts are read after a scene step. World rectangles need a layout pass first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Resources/ResourceStore.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/LayoutPass.h"
#include "Engine/UI/Text.h"
#include "Galgame/Runtime/Core/GalgameRuntimeState.h"
#include "Galgame/Runtime/UI/DialogueBoxScene.h"
#include "Galgame/Runtime/UI/GalgameChoiceView.h"
#include "Galgame/Runtime/UI/GalgameFontUtility.h"

using namespace GalgameFramework;
using TestSupport::ExpectRect;

namespace {

// The last three arguments form one comparison, read as variable, operator, value. With the
// fixture's trust at 3, "trust", ">=", "5" fails and "trust", "==", "3" holds.
NovelChoice Option(std::string text, std::string target, std::string variable = "",
                   std::string op = "==", std::string value = "") {
    NovelChoice choice;
    choice.text = std::move(text);
    choice.targetLabel = std::move(target);
    choice.conditionVariable = std::move(variable);
    choice.conditionOperator = std::move(op);
    choice.conditionValue = std::move(value);
    return choice;
}

// The scene's choice overlay: the view's node, the column 40 units above the screen's centre, and an inactive
// button template inside the column (a picture of its own, an inactive hint text, then the label).
class GalgameChoiceViewTest : public ::testing::Test {
protected:
    TestSupport::ViewTestScene scene;
    Engine::Node* panel = nullptr;
    Engine::Node* column = nullptr;
    Engine::Button* buttonTemplate = nullptr;
    // Kept so that tests can compare sprite pointers and tell the template's own picture from one
    // the view loaded.
    Engine::SpritePtr templatePicture;
    GalgameChoiceView* view = nullptr;
    GalgameRuntimeState state;
    // Copies of the options passed to the handler that Show installs, in click order. It is not
    // cleared between calls, so a size that stays the same proves that this handler did not run
    // again.
    std::vector<NovelChoice> chosen;

    GalgameChoiceViewTest() {
        // The picture has to be written before the next line loads it, or the template would have
        // no sprite to compare with.
        scene.WritePicture("Scene/template_button", 10, 10);
        templatePicture = Engine::ResourceStore::Current().LoadSprite("Scene/template_button");
        panel = Engine::Node::Create("ChoicePanel", scene.Canvas());
        panel->Transform().Stretch();
        column = Engine::Node::Create("ChoiceButtons", panel);
        // The column starts out stretched over the panel, so the 556 × 360 size checked later must
        // come from the view, while the 40-unit offset must survive it.
        column->Transform().SetAnchors({0, 0}, {1, 1});
        column->Transform().SetAnchoredPosition({0, 40});
        Engine::Node* node = Engine::Node::Create("ChoiceButtonTemplate", column);
        node->AddComponent<Engine::Image>()->sprite = templatePicture;
        buttonTemplate = node->AddComponent<Engine::Button>();
        // The hint comes before the label among the children, so a view that wrote to the first
        // text it met would change the hint and leave the label blank.
        Engine::Node* hint = Engine::Node::Create("Hint", node);
        hint->AddComponent<Engine::Text>()->text = "hint";
        hint->SetActive(false);
        Engine::Node::Create("Label", node)->AddComponent<Engine::Text>();
        // Being inactive keeps the template out of Buttons(), and copies of it appear there only
        // once the view has switched them on.
        node->SetActive(false);
        view = panel->AddComponent<GalgameChoiceView>();
        view->buttonRoot = column;
        view->choiceButtonTemplate = buttonTemplate;
        state.SetVariable("trust", "3");
    }

    // The state may be null, which one test uses. The handler captures the fixture, so it can
    // record into it for as long as the test runs.
    void Show(const std::vector<NovelChoice>& choices, const GalgameRuntimeState* with) {
        view->ShowChoices(choices, with, [this](const NovelChoice& choice) { chosen.push_back(choice); });
    }

    // The option buttons, top to bottom: the column's active children.
    std::vector<Engine::Node*> Buttons() const {
        std::vector<Engine::Node*> buttons;
        // Child order stands for top-to-bottom order. The template and any buttons already taken
        // out of the column are left out.
        for (Engine::Node* child : column->Children()) {
            if (child->ActiveSelf()) buttons.push_back(child);
        }
        return buttons;
    }
    static Engine::Text* LabelOf(Engine::Node* button) {
        return button->Find("Label")->GetComponent<Engine::Text>();
    }
};

TEST_F(GalgameChoiceViewTest, ShowsAButtonPerAvailableOptionInListOrderInACentredColumn) {
    // Trust is 3, so the middle option fails its >= 5 condition and the third passes. Two buttons
    // remain, and the third option moves up into the second place.
    Show({Option("相信她", "trust_her"), Option("怀疑她", "doubt", "trust", ">=", "5"),
          Option("再想想", "", "trust", "==", "3")},
         &state);
    Engine::LayoutPass::Run(scene.World());

    const std::vector<Engine::Node*> buttons = Buttons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(LabelOf(buttons[0])->text, "相信她");
    EXPECT_EQ(LabelOf(buttons[1])->text, "再想想");
    EXPECT_EQ(LabelOf(buttons[0])->GetNode().Parent(), buttons[0]);
    EXPECT_EQ(buttons[0]->Find("Hint")->GetComponent<Engine::Text>()->text,
              "hint");  // inactive text untouched

    // The column: 556 × 360 at the screen's centre, 40 up as the scene placed it; 64-high buttons 12 apart.
    ExpectRect(column, {682, 400, 556, 360});
    // Two 64-high buttons and a 12 gap make 140, centred on y = 580, so they span 510 to 650. The
    // upper button's bottom edge is at 650 - 64 = 586 and the lower one's at 510.
    ExpectRect(buttons[0], {682, 580 + 6, 556, 64});
    ExpectRect(buttons[1], {682, 580 - 70, 556, 64});
    auto* group = column->GetComponent<Engine::VerticalLayoutGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->spacing, 12);
    EXPECT_EQ(group->childAlignment, Engine::TextAnchor::MiddleCenter);
    EXPECT_FALSE(group->childControlWidth || group->childControlHeight || group->childForceExpandWidth ||
                 group->childForceExpandHeight);

    for (Engine::Node* button : buttons) {
        EXPECT_TRUE(button->GetComponent<Engine::Button>()->interactable);
        auto* element = button->GetComponent<Engine::LayoutElement>();
        ASSERT_NE(element, nullptr);
        // Minimum and preferred sizes are equal and the flexible ones are 0, which pins each
        // button to 556 × 64. Comparing vectors prints all six values on a failure.
        EXPECT_EQ(
            std::vector<float>({element->minWidth, element->preferredWidth, element->minHeight,
                                element->preferredHeight, element->flexibleWidth, element->flexibleHeight}),
            std::vector<float>({556, 556, 64, 64, 0, 0}));
        // No option picture in the store: the template's own picture, slightly see-through.
        auto* image = button->GetComponent<Engine::Image>();
        EXPECT_EQ(image->sprite, templatePicture);
        EXPECT_FLOAT_EQ(image->color.a, 0.82f);
        Engine::Text* label = LabelOf(button);
        EXPECT_FLOAT_EQ(label->fontSize, 28);
        EXPECT_EQ(label->alignment, Engine::TextAnchor::MiddleCenter);
        EXPECT_EQ(label->color, Engine::Color(0.08f, 0.08f, 0.08f, 1));
        EXPECT_FALSE(label->raycastTarget);
        EXPECT_EQ(label->font, GalgameFontUtility::GetFont(GalgameFontRole::Bold));
        EXPECT_FLOAT_EQ(label->lineSpacing, 1.2f);
    }
    EXPECT_FALSE(buttonTemplate->GetNode().ActiveSelf());
}

TEST_F(GalgameChoiceViewTest, WithNothingAvailableOneGreyedPlaceholderCannotBeClicked) {
    // Trust is 3, so > 5 fails, and mood is never set. The last case has a condition that would
    // hold with the fixture's state, so only the null state makes it unavailable.
    const struct {
        const char* name;
        std::vector<NovelChoice> choices;
        const GalgameRuntimeState* state;
    } cases[] = {
        {"all conditioned out",
         {Option("A", "a", "trust", ">", "5"), Option("B", "b", "mood", "==", "good")},
         &state},
        {"empty list", {}, &state},
        {"no state", {Option("A", "a", "trust", "==", "3")}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Show(c.choices, c.state);
        const std::vector<Engine::Node*> buttons = Buttons();
        ASSERT_EQ(buttons.size(), 1u);
        Engine::Text* label = LabelOf(buttons[0]);
        EXPECT_EQ(label->text, "没有可用选项");
        // The usual label colour with its alpha lowered from 1 to 0.45.
        EXPECT_EQ(label->color, Engine::Color(0.08f, 0.08f, 0.08f, 0.45f));
        EXPECT_FALSE(buttons[0]->GetComponent<Engine::Button>()->interactable);
        scene.Click(*buttons[0]);
        EXPECT_TRUE(chosen.empty());
    }
}

TEST_F(GalgameChoiceViewTest, ClickHandsTheOptionOverOnceToTheLatestHandler) {
    Show({Option("左边", "go_left"), Option("右边", "go_right")}, &state);
    scene.Click(*Buttons()[1]);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].text, "右边");
    EXPECT_EQ(chosen[0].targetLabel, "go_right");

    // Showing again replaces buttons and handler: one call, to the new handler only.
    std::vector<std::string> second;
    // This calls the view directly with a handler of its own, so a click that still reached the
    // old handler would show up as a second entry in chosen.
    view->ShowChoices({Option("上", "up")}, &state,
                      [&](const NovelChoice& choice) { second.push_back(choice.targetLabel); });
    scene.Click(*Buttons()[0]);
    EXPECT_EQ(second, std::vector<std::string>{"up"});
    EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(GalgameChoiceViewTest, AHandlerMayHideTheViewOrShowTheNextChoiceWhileItRuns) {
    // As the story does: the answer hides the choice, moves on and may meet the next choice at once, which
    // replaces the handler that is still running. The handler's own state must stay valid until it returns.
    std::vector<std::string> answers;
    // Declared before it is assigned because the lambda refers to itself by reference to show the
    // next choice.
    std::function<void(const NovelChoice&)> answer;
    const std::string prefix = "answered with the target label of the option: ";
    // The prefix is captured by value, so it lives inside the handler object. If the view
    // destroyed that object when the nested call replaced it, the prefix would be gone before the
    // last statement reads it.
    answer = [&, prefix](const NovelChoice& choice) {
        view->Hide();
        // The list is still empty on the first click, so the second choice is shown then. On the
        // second click it holds one entry, nothing new is shown and the panel stays hidden.
        if (answers.empty()) view->ShowChoices({Option("二", "second")}, &state, answer);
        // Recorded after the nested call on purpose: this reads both the captured prefix and the
        // option reference once the view has already replaced its buttons and handler.
        answers.push_back(prefix + choice.targetLabel);
    };
    view->ShowChoices({Option("一", "first")}, &state, answer);
    scene.Click(*Buttons()[0]);
    ASSERT_EQ(Buttons().size(), 1u);
    EXPECT_EQ(LabelOf(Buttons()[0])->text, "二");
    scene.Click(*Buttons()[0]);
    EXPECT_EQ(answers, (std::vector<std::string>{prefix + "first", prefix + "second"}));
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(GalgameChoiceViewTest, ShowingAgainRemovesTheOldButtonsAndKeepsTheTemplate) {
    Show({Option("A", "a"), Option("B", "b")}, &state);
    Show({Option("C", "c")}, &state);
    // The old buttons leave the column at once, even though they are destroyed at the end of the frame.
    ASSERT_EQ(Buttons().size(), 1u);
    EXPECT_EQ(LabelOf(Buttons()[0])->text, "C");
    // Ends the frame, so the destroyed buttons are really gone before the children are counted.
    scene.Step();
    EXPECT_EQ(column->ChildCount(), 2u);  // the template and "C"
    EXPECT_EQ(column->Child(0), &buttonTemplate->GetNode());

    view->Hide();
    scene.Step();
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(column->ChildCount(), 1u);
    view->Hide();  // already hidden
    EXPECT_EQ(column->ChildCount(), 1u);

    // The template still makes buttons afterwards.
    Show({Option("D", "d")}, &state);
    // The earlier Hide switched the panel off, so showing a list has to switch it on again as well
    // as make the buttons.
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(LabelOf(Buttons()[0])->text, "D");
}

TEST_F(GalgameChoiceViewTest, TheOptionPictureIsShownWhiteOnceItIsInTheStore) {
    Show({Option("A", "a")}, &state);
    // The option picture has not been written yet, so this first button falls back to the
    // template's picture and the load has failed once.
    EXPECT_EQ(Buttons()[0]->GetComponent<Engine::Image>()->sprite, templatePicture);
    // A failed load is tried again for the next button.
    scene.WritePicture("Galgame/UI/choice_button", 556, 64);
    Show({Option("A", "a")}, &state);
    // The button is looked up again because the second Show replaced the one checked above.
    auto* image = Buttons()[0]->GetComponent<Engine::Image>();
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite->texture->resourcePath, "Galgame/UI/choice_button");
    EXPECT_EQ(image->color, Engine::Color(1, 1, 1, 1));
    EXPECT_FALSE(image->preserveAspect);
}

TEST_F(GalgameChoiceViewTest, WithoutColumnOrTemplateTheViewShowsEmptyAndLogsNothing) {
    view->choiceButtonTemplate = nullptr;
    Show({Option("A", "a")}, &state);
    EXPECT_TRUE(panel->ActiveSelf());
    // Buttons() reads the fixture's own column pointer, so it keeps working whatever the view's
    // references are.
    EXPECT_TRUE(Buttons().empty());
    // Now both references are null; showing and hiding must still switch the panel on and off.
    view->buttonRoot = nullptr;
    Show({Option("A", "a")}, &state);
    view->Hide();
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(scene.Log().Entries().empty());
}

}  // namespace

namespace {

TEST_F(GalgameChoiceViewTest, ALabelTooLongForItsButtonShrinksToFitAShortOneKeepsItsSize) {
    // The second option has 29 full-width characters, about 812 units at size 28 against a
    // 556-wide button, so it has to shrink. The third is 200 letters without a space, too much
    // even at the smallest size.
    Show({Option("相信她", "a"), Option("不管了，先冒着大雨跑回教室拿书包，再去图书馆找若溪问个清楚", "b"),
          Option(std::string(200, 'x'), "c")},
         &state);
    const std::vector<Engine::Node*> buttons = Buttons();
    ASSERT_EQ(buttons.size(), 3u);
    // The fixture's label has no layout of its own, so it is stretched to the button here. This
    // must come before the layout pass, since fitting depends on the size of the label's box.
    for (Engine::Node* button : buttons) LabelOf(button)->GetNode().Transform().Stretch();
    Engine::LayoutPass::Run(scene.World());

    EXPECT_EQ(LabelOf(buttons[0])->Layout().fontSize, GalgameChoiceView::LabelFontSize);
    const Engine::TextLayout& fitted = LabelOf(buttons[1])->Layout();
    EXPECT_LT(fitted.fontSize, GalgameChoiceView::LabelFontSize);
    EXPECT_GE(fitted.fontSize, GalgameChoiceView::LabelMinFontSize);
    EXPECT_FALSE(fitted.truncated) << "every letter of the option shows";
    const Engine::TextLayout& clipped = LabelOf(buttons[2])->Layout();
    // Shrinking stops at the minimum size, and text that is still too long is cut instead.
    EXPECT_EQ(clipped.fontSize, GalgameChoiceView::LabelMinFontSize);
    EXPECT_LE(clipped.size.y, 64.01f) << "what cannot fit stays inside the button";
    // Measured on the button whose label shrank, to show that the text adapts to the button and
    // not the button to the text.
    const Engine::Rect button = TestSupport::ViewTestScene::WorldRect(*buttons[1]);
    EXPECT_FLOAT_EQ(button.width, 556) << "the button keeps its size";
    EXPECT_FLOAT_EQ(button.height, 64);
}

}  // namespace
