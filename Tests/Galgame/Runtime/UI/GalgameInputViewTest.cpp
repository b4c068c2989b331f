#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Engine/UI/Keyboard.h"
#include "Galgame/Runtime/UI/GalgameInlineInputLayout.h"
#include "Galgame/Runtime/UI/GalgameInputView.h"
#include "Galgame/Runtime/UI/ViewTestScene.h"

using namespace GalgameFramework;
using Engine::Node;
using Engine::Rect;

namespace {

// An input view as the story scene holds it: a hidden panel with a prompt, an answer field (with its text and
// placeholder) and a confirm button, the view's fields set before it wakes.
struct InputScene {
    TestSupport::ViewTestScene scene;
    Node* viewNode = nullptr;
    GalgameInputView* view = nullptr;
    Engine::Image* panel = nullptr;
    Engine::VerticalLayoutGroup* group = nullptr;
    Engine::Text* prompt = nullptr;
    Engine::InputField* field = nullptr;
    Engine::Text* fieldText = nullptr;
    Engine::Text* placeholder = nullptr;
    Engine::Button* submit = nullptr;
    Engine::Text* label = nullptr;
    Engine::RectValues sceneSubmitPlacement;
    std::vector<std::string> answers;

    explicit InputScene(bool withPrompt = true, bool withField = true) {
        Engine::Keyboard::Clear();  // no key press of an earlier test counts here
        scene.WriteFile("Galgame/Fonts/dialogue_regular.ttf", "regular");
        scene.WriteFile("Galgame/Fonts/dialogue_bold.ttf", "bold");
        scene.WriteFile("Galgame/Fonts/dialogue_heavy.ttf", "heavy");
        Engine::LifecycleBatch batch(scene.World());
        viewNode = Node::Create("InputPanel", scene.Canvas());
        viewNode->SetActive(false);
        panel = viewNode->AddComponent<Engine::Image>();
        group = viewNode->AddComponent<Engine::VerticalLayoutGroup>();
        group->childControlWidth = group->childControlHeight = false;
        group->childForceExpandWidth = group->childForceExpandHeight = false;
        view = viewNode->AddComponent<GalgameInputView>();
        if (withPrompt) {
            prompt = Node::Create("Prompt", viewNode)->AddComponent<Engine::Text>();
            view->promptText = prompt;
        }
        if (withField) {
            Node* fieldNode = Node::Create("AnswerField", viewNode);
            fieldNode->AddComponent<Engine::Image>();
            field = fieldNode->AddComponent<Engine::InputField>();
            fieldText = Node::Create("Text", fieldNode)->AddComponent<Engine::Text>();
            placeholder = Node::Create("Placeholder", fieldNode)->AddComponent<Engine::Text>();
            field->textComponent = fieldText;
            field->placeholder = placeholder;
            view->inputField = field;
        }
        Node* submitNode = Node::Create("Submit", viewNode);
        submitNode->Transform().SetSizeDelta({160, 56});
        submitNode->AddComponent<Engine::Image>();
        submit = submitNode->AddComponent<Engine::Button>();
        label = Node::Create("Label", submitNode)->AddComponent<Engine::Text>();
        view->submitButton = submit;
        sceneSubmitPlacement = submitNode->Transform().Values();
    }
    ~InputScene() { Engine::Keyboard::Clear(); }

    void Show(std::string_view question, bool inlineMode) {
        view->ShowInput(
            question, [this](const std::string& answer) { answers.push_back(answer); }, inlineMode);
    }

    // Key presses end with the frame they arrived for.
    void Step(int frames = 1) { scene.Step(frames); }

    void Tap(Engine::Vector2 at) {
        scene.Events().PointerDown(at);
        scene.Events().PointerUp(at);
    }

    std::vector<std::string> Digits() const {
        std::vector<std::string> shown;
        for (const auto& digit : view->InlineDigitTexts())
            shown.push_back(digit.Get() ? digit->text : "<gone>");
        return shown;
    }
};

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.1f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.1f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.1f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.1f) << what;
}

TEST(GalgameInputViewTest, ThePictureAreaIsFittedCentredKeepingItsAspect) {
    const struct {
        float width, height;
        Rect area;
    } cases[] = {
        {1920, 1080, {278.8f, 0, 1362.4f, 1080}},  // wider than the picture: full height, centred across
        {1000, 1000, {0, 103.65f, 1000, 792.7f}},  // narrower: full width, centred up and down
        {0, -5, {0, 0.1037f, 1, 0.7927f}},         // a collapsed rectangle counts as 1 × 1
    };
    for (const auto& c : cases) {
        ExpectRect(GalgameInlineInputLayout::FitImageArea(c.width, c.height), c.area,
                   std::to_string(c.width) + " x " + std::to_string(c.height));
    }
}

TEST(GalgameInputViewTest, InlineLookPutsInvisibleAreasAndFourDigitsOverThePicture) {
    InputScene s;
    s.Show("不显示的问题", true);

    EXPECT_TRUE(s.viewNode->ActiveSelf());
    EXPECT_TRUE(s.view->IsInlineModeActive());
    ExpectRect(TestSupport::ViewTestScene::WorldRect(*s.viewNode), {0, 0, 1920, 1080}, "view");
    EXPECT_EQ(s.panel->color, Engine::Color(0, 0, 0, 0));
    EXPECT_FALSE(s.panel->raycastTarget);
    EXPECT_FALSE(s.group->IsEnabled());
    EXPECT_FALSE(s.prompt->GetNode().ActiveSelf());
    EXPECT_EQ(s.prompt->text, "不显示的问题");

    EXPECT_EQ(s.field->characterLimit, 4);
    EXPECT_EQ(s.field->contentType, Engine::InputContentType::IntegerNumber);
    auto* fieldImage = s.field->GetComponent<Engine::Image>();
    EXPECT_EQ(fieldImage->color, Engine::Color(1, 1, 1, 0));
    EXPECT_TRUE(fieldImage->raycastTarget);
    EXPECT_FLOAT_EQ(s.fieldText->fontSize, 1);
    EXPECT_EQ(s.fieldText->alignment, Engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(s.fieldText->color, Engine::Color(0, 0, 0, 0));
    EXPECT_EQ(s.placeholder->text, "");
    auto* submitImage = s.submit->GetComponent<Engine::Image>();
    EXPECT_EQ(submitImage->color, Engine::Color(1, 1, 1, 0.001f));
    EXPECT_TRUE(submitImage->raycastTarget);
    EXPECT_EQ(s.label->text, "");
    EXPECT_EQ(s.label->color, Engine::Color(0, 0, 0, 0));

    // On the 1920 × 1080 screen the picture area is 1362.4 × 1080, 278.8 from the left.
    const struct {
        const char* name;
        Rect rect;
    } places[] = {
        {"InlineDigit_1", {431.4f, 756, 147.1f, 183.6f}}, {"InlineDigit_2", {673.9f, 756, 147.1f, 183.6f}},
        {"InlineDigit_3", {894.6f, 756, 147.1f, 183.6f}}, {"InlineDigit_4", {1137.1f, 756, 147.1f, 183.6f}},
        {"AnswerField", {387.8f, 594, 953.7f, 388.8f}},   {"Submit", {1300.6f, 599.4f, 272.5f, 172.8f}},
    };
    for (const auto& place : places) {
        Node* node = s.viewNode->Find(place.name);
        ASSERT_NE(node, nullptr) << place.name;
        EXPECT_TRUE(node->ActiveSelf()) << place.name;
        ExpectRect(TestSupport::ViewTestScene::WorldRect(*node), place.rect, place.name);
    }
    ASSERT_EQ(s.view->InlineDigitTexts().size(), 4u);
    for (const auto& reference : s.view->InlineDigitTexts()) {
        Engine::Text* digit = reference.Get();
        ASSERT_NE(digit, nullptr);
        EXPECT_EQ(&digit->GetNode(), s.viewNode->Find(digit->GetNode().Name()));  // a direct child
        EXPECT_FLOAT_EQ(digit->fontSize, 84);
        EXPECT_EQ(digit->alignment, Engine::TextAnchor::MiddleCenter);
        EXPECT_EQ(digit->color, Engine::Color(0.02f, 0.02f, 0.02f, 1));
        EXPECT_FALSE(digit->raycastTarget);
        EXPECT_FALSE(digit->supportRichText);
        ASSERT_NE(digit->font, nullptr);
        EXPECT_EQ(digit->font->resourcePath, "Galgame/Fonts/dialogue_regular");
        EXPECT_FLOAT_EQ(digit->lineSpacing, 1);
        EXPECT_EQ(digit->text, "");
    }
    EXPECT_TRUE(s.scene.Log().Entries().empty());
}

// The configured digit boxes set how many digits show and can be typed; a configured prompt place shows the
// prompt there in the inline look and gives it back to the scene's layout in the panel look.
TEST(GalgameInputViewTest, TheInlineLookTakesTheConfiguredDigitBoxesAndPrompt) {
    const std::vector<Rect> five{{0.1f, 0.7f, 0.1f, 0.17f},
                                 {0.25f, 0.7f, 0.1f, 0.17f},
                                 {0.4f, 0.7f, 0.1f, 0.17f},
                                 {0.55f, 0.7f, 0.1f, 0.17f},
                                 {0.7f, 0.7f, 0.1f, 0.17f}};
    const std::vector<Rect> two{five[0], five[1]};
    const struct {
        std::vector<Rect> digits;
        std::optional<Rect> prompt;
        std::size_t digitCount;
    } cases[] = {{five, std::nullopt, 5}, {two, Rect{0.1f, 0.9f, 0.8f, 0.05f}, 2}};
    for (const auto& c : cases) {
        InputScene s;
        const Engine::Vector2 sceneAnchor = s.prompt->GetNode().Transform().AnchorMin();
        // Shown once with the default boxes first, so texts made then must give way to the new number.
        s.Show("", true);
        s.view->SetInlineLayout(c.digits, c.prompt);
        s.Show("密码是？", true);

        EXPECT_EQ(s.field->characterLimit, static_cast<int>(c.digitCount));
        std::size_t shownDigits = 0;
        for (Node* child : s.viewNode->Children())
            shownDigits += child->Name().starts_with("InlineDigit_") && child->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shownDigits, c.digitCount);
        ASSERT_EQ(s.view->InlineDigitTexts().size(), c.digitCount);
        // The picture area on the 1920 × 1080 screen is 1362.4 × 1080, 278.8 from the left.
        const Rect last = c.digits.back();
        ExpectRect(TestSupport::ViewTestScene::WorldRect(s.view->InlineDigitTexts().back()->GetNode()),
                   {278.8f + last.x * 1362.4f, last.y * 1080, last.width * 1362.4f, last.height * 1080},
                   "last digit");
        s.field->SetText("123456");
        EXPECT_EQ(s.view->InlineDigitTexts().back()->text,
                  std::string(1, static_cast<char>('0' + c.digitCount)));

        EXPECT_EQ(s.prompt->GetNode().ActiveSelf(), c.prompt.has_value());
        EXPECT_EQ(s.prompt->text, "密码是？");
        if (c.prompt) {
            ExpectRect(TestSupport::ViewTestScene::WorldRect(s.prompt->GetNode()),
                       {278.8f + 0.1f * 1362.4f, 0.9f * 1080, 0.8f * 1362.4f, 0.05f * 1080}, "prompt");
            s.Show("面板", false);
            EXPECT_TRUE(s.prompt->GetNode().ActiveSelf());
            EXPECT_EQ(s.prompt->GetNode().Transform().AnchorMin(), sceneAnchor);
        }
    }
}

TEST(GalgameInputViewTest, InlinePlacementFollowsTheScreenSizeEveryFrame) {
    InputScene s;
    s.Show("", true);
    s.scene.World().SetRootRect({0, 0, 1000, 1000});
    s.Step();

    // A square screen: the picture area is 1000 × 792.7, 103.7 from the bottom.
    ExpectRect(TestSupport::ViewTestScene::WorldRect(*s.viewNode->Find("InlineDigit_1")),
               {112, 658.5f, 108, 134.8f}, "digit 1");
    ExpectRect(TestSupport::ViewTestScene::WorldRect(s.submit->GetNode()), {750, 543.6f, 200, 126.8f},
               "submit");

    // Hidden, the view stops placing: what the scene does with the parts then stays.
    s.view->Hide();
    s.scene.World().SetRootRect({0, 0, 1920, 1080});
    s.Step();
    ExpectRect(TestSupport::ViewTestScene::WorldRect(s.submit->GetNode()), {750, 543.6f, 200, 126.8f},
               "hidden");
}

TEST(GalgameInputViewTest, TypedDigitsFillTheBoxesAndOnlyEnterOrTheConfirmAreaSends) {
    InputScene s;
    s.Show("", true);
    EXPECT_TRUE(s.field->IsFocused());  // ready for typing at once

    s.scene.Events().TextInput("1");
    s.scene.Events().TextInput("2");
    EXPECT_EQ(s.Digits(), (std::vector<std::string>{"1", "2", "", ""}));
    s.scene.Events().TextInput("3a4");  // letters are refused
    s.scene.Events().TextInput("5");    // a fifth digit does not fit
    EXPECT_EQ(s.field->GetText(), "1234");
    EXPECT_EQ(s.Digits(), (std::vector<std::string>{"1", "2", "3", "4"}));
    s.scene.Events().KeyDown(Engine::Key::Backspace);
    EXPECT_EQ(s.Digits(), (std::vector<std::string>{"1", "2", "3", ""}));

    // Tapping outside the field ends the edit without sending.
    s.Tap({100, 100});
    EXPECT_FALSE(s.field->IsFocused());
    EXPECT_TRUE(s.answers.empty());

    // The confirm area sends the text as it stands.
    s.scene.Click(s.submit->GetNode());
    EXPECT_EQ(s.answers, std::vector<std::string>{"123"});

    // Return and keypad Enter in the field send it too.
    for (Engine::Key key : {Engine::Key::Return, Engine::Key::KeypadEnter}) {
        s.Step();
        s.scene.Click(s.field->GetNode());
        ASSERT_TRUE(s.field->IsFocused());
        s.scene.Events().KeyDown(key);
    }
    EXPECT_EQ(s.answers, (std::vector<std::string>{"123", "123", "123"}));
    EXPECT_EQ(s.field->GetText(), "123");  // the view leaves the text alone
}

TEST(GalgameInputViewTest, TheFieldIsFocusedAgainOnTheNextFrame) {
    InputScene s;
    s.Show("门的密码？", false);
    ASSERT_TRUE(s.field->IsFocused());
    // The tap that opened the prompt lands elsewhere and takes the focus away ...
    s.scene.Events().SetSelected(nullptr);
    EXPECT_FALSE(s.field->IsFocused());
    // ... and the next frame gives it back.
    s.Step();
    EXPECT_TRUE(s.field->IsFocused());
    EXPECT_EQ(s.scene.Events().Selected(), s.field);

    // Once only: later the player may move the focus away for good.
    s.scene.Events().SetSelected(nullptr);
    s.Step(3);
    EXPECT_FALSE(s.field->IsFocused());

    // A view hidden before the next frame focuses nothing then.
    s.Show("", false);
    s.view->Hide();
    s.scene.Events().SetSelected(nullptr);
    s.Step();
    EXPECT_EQ(s.scene.Events().Selected(), nullptr);
}

TEST(GalgameInputViewTest, PanelLookAfterInlineLook) {
    InputScene s;
    s.Show("", true);
    s.scene.Events().TextInput("42");
    s.Show("门的密码？", false);

    EXPECT_FALSE(s.view->IsInlineModeActive());
    auto& transform = s.viewNode->Transform();
    EXPECT_EQ(transform.AnchorMin(), Engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(transform.AnchorMax(), Engine::Vector2(0.5f, 0.5f));
    ExpectRect(TestSupport::ViewTestScene::WorldRect(*s.viewNode), {600, 390, 720, 300}, "panel");
    EXPECT_EQ(s.panel->color, Engine::Color(0, 0, 0, 0.72f));
    EXPECT_TRUE(s.panel->raycastTarget);
    EXPECT_TRUE(s.group->IsEnabled());

    EXPECT_TRUE(s.prompt->GetNode().ActiveSelf());
    EXPECT_EQ(s.prompt->text, "门的密码？");
    EXPECT_EQ(s.prompt->font->resourcePath, "Galgame/Fonts/dialogue_heavy");
    EXPECT_FLOAT_EQ(s.prompt->lineSpacing, 1.15f);

    EXPECT_EQ(s.field->GetText(), "");  // every prompt starts empty
    EXPECT_EQ(s.field->characterLimit, 0);
    EXPECT_EQ(s.field->contentType, Engine::InputContentType::Standard);
    auto& fieldTransform = s.field->GetNode().Transform();
    EXPECT_EQ(fieldTransform.AnchorMin(), Engine::Vector2(0, 0));
    EXPECT_EQ(fieldTransform.AnchorMax(), Engine::Vector2(1, 0));
    EXPECT_EQ(fieldTransform.Pivot(), Engine::Vector2(0.5f, 0));
    EXPECT_EQ(fieldTransform.SizeDelta(), Engine::Vector2(0, 62));
    EXPECT_EQ(s.field->GetComponent<Engine::Image>()->color, Engine::Color(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(s.fieldText->fontSize, 26);
    EXPECT_EQ(s.fieldText->alignment, Engine::TextAnchor::MiddleLeft);
    EXPECT_EQ(s.fieldText->color, Engine::Color(0.06f, 0.06f, 0.06f, 1));
    EXPECT_EQ(s.fieldText->font->resourcePath, "Galgame/Fonts/dialogue_regular");
    EXPECT_EQ(s.placeholder->text, "输入答案");
    EXPECT_EQ(s.placeholder->color, Engine::Color(0.45f, 0.45f, 0.45f, 0.8f));
    EXPECT_FLOAT_EQ(s.placeholder->lineSpacing, 1.2f);

    EXPECT_EQ(s.submit->GetComponent<Engine::Image>()->color, Engine::Color(1, 1, 1, 0.88f));
    EXPECT_EQ(s.label->text, "确认");
    EXPECT_EQ(s.label->color, Engine::Color(0.08f, 0.08f, 0.1f, 1));
    EXPECT_EQ(s.label->font->resourcePath, "Galgame/Fonts/dialogue_bold");
    // The button is back where the scene put it, not at the inline confirm area.
    EXPECT_EQ(s.submit->GetNode().Transform().Values(), s.sceneSubmitPlacement);

    for (const auto& digit : s.view->InlineDigitTexts()) EXPECT_FALSE(digit->GetNode().ActiveSelf());

    // Any text can be typed now, past four characters.
    s.scene.Events().TextInput("abc 钥匙12345");
    s.scene.Click(s.submit->GetNode());
    EXPECT_EQ(s.answers, std::vector<std::string>{"abc 钥匙12345"});

    // No prompt: the prompt line is shown empty.
    s.Show("", false);
    EXPECT_TRUE(s.prompt->GetNode().ActiveSelf());
    EXPECT_EQ(s.prompt->text, "");
}

TEST(GalgameInputViewTest, EachAnswerReachesTheCurrentHandlerOnceAndNoneAfterHide) {
    InputScene s;
    // The story's way: the handler hides the view and, for a wrong answer, asks again at once.
    int asked = 0;
    std::function<void(const std::string&)> handler = [&](const std::string& answer) {
        s.answers.push_back(answer);
        s.view->Hide();
        if (++asked < 3) s.view->ShowInput("再试一次", handler, true);
    };
    s.view->ShowInput("", handler, true);
    for (int round = 0; round < 3; ++round) {
        s.Step();
        s.scene.Events().TextInput(std::to_string(round));
        s.scene.Click(s.submit->GetNode());
    }
    EXPECT_EQ(s.answers, (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_FALSE(s.viewNode->ActiveSelf());
    EXPECT_FALSE(s.view->IsInlineModeActive());

    // The node coming back by other means does not bring the handler back.
    s.viewNode->SetActive(true);
    s.submit->Click();
    s.field->ActivateInputField();
    s.scene.Events().KeyDown(Engine::Key::Return);
    EXPECT_EQ(s.answers.size(), 3u);
    // Digits made once are kept, not made again.
    EXPECT_EQ(s.view->InlineDigitTexts().size(), 4u);
    int digitNodes = 0;
    for (Node* child : s.viewNode->Children())
        digitNodes += child->Name().starts_with("InlineDigit_") ? 1 : 0;
    EXPECT_EQ(digitNodes, 4);
}

TEST(GalgameInputViewTest, MissingScenePartsAreSkippedQuietly) {
    InputScene s(false, false);
    s.Show("没有提示框", true);
    EXPECT_EQ(s.view->InlineDigitTexts().size(), 4u);
    s.Step();
    // Without a field the confirm button sends an empty answer.
    s.scene.Click(s.submit->GetNode());
    EXPECT_EQ(s.answers, std::vector<std::string>{""});
    s.Show("", false);
    EXPECT_TRUE(s.scene.Log().Entries().empty());
}

}  // namespace
