#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/LayoutPass.h"
#include "Engine/UI/RectMask.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "Support/UiTestScene.h"

using namespace Engine;
using TestSupport::UiTestScene;

namespace {

struct Clicks {
    int count = 0;
    void Count() { ++count; }
};

Button* ButtonBox(const std::string& name, Node* parent, Rect rect, Clicks& clicks) {
    Image* image = UiTestScene::ImageBox(name, parent, rect);
    Button* button = image->GetNode().AddComponent<Button>();
    button->onClick.AddListener(&clicks, &Clicks::Count);
    return button;
}

void Click(EventSystem& events, Vector2 at) {
    events.PointerDown(at);
    events.PointerUp(at);
}

std::string HitName(EventSystem& events, Vector2 at) {
    Graphic* hit = events.Raycast(at);
    return hit != nullptr ? hit->GetNode().Name() : "";
}

}  // namespace

TEST(EventSystemTest, TheTopmostGraphicTakesTheHit) {
    UiTestScene scene;
    EventSystem events(&scene.world);
    Clicks below, above;
    ButtonBox("Below", scene.canvas, {100, 100, 200, 200}, below);
    ButtonBox("Above", scene.canvas, {200, 200, 200, 200}, above);  // later sibling: drawn over

    Click(events, {250, 250});
    EXPECT_EQ(above.count, 1);
    EXPECT_EQ(below.count, 0);
    Click(events, {150, 150});
    EXPECT_EQ(below.count, 1);

    // A graphic that is not a raycast target, or disabled, or on an inactive node, lets the hit through;
    // a fully transparent one still takes it.
    Image* cover = UiTestScene::ImageBox("Cover", scene.canvas, {0, 0, 1920, 1080});
    cover->color = Color(1, 1, 1, 0);
    EXPECT_EQ(HitName(events, {250, 250}), "Cover");
    cover->raycastTarget = false;
    EXPECT_EQ(HitName(events, {250, 250}), "Above");
    cover->raycastTarget = true;
    cover->SetEnabled(false);
    EXPECT_EQ(HitName(events, {250, 250}), "Above");
    cover->SetEnabled(true);
    cover->GetNode().SetActive(false);
    EXPECT_EQ(HitName(events, {250, 250}), "Above");
    EXPECT_EQ(events.PointerDown({1900, 1000}), nullptr);  // nothing there
}

TEST(EventSystemTest, HitsFollowRotationThroughTheInverseTransform) {
    UiTestScene scene;
    EventSystem events(&scene.world);
    // A 200 × 20 bar centred at (960, 540), turned 90° counter-clockwise: it now stands upright.
    Node* bar = Node::Create("Bar", scene.canvas);
    bar->Transform().SetSizeDelta({200, 20});
    bar->Transform().SetRotation(90);
    bar->AddComponent<Image>();
    // A child at the bar's right end turns with it to the top.
    Node* tip = UiTestScene::Box("Tip", bar, {180, 0, 20, 20});
    tip->AddComponent<Image>();

    EXPECT_EQ(HitName(events, {960, 580}), "Bar");  // 40 above the centre: inside the upright bar
    EXPECT_EQ(HitName(events, {1040, 540}), "");    // 80 to the right: where the bar lay before turning
    EXPECT_EQ(HitName(events, {960, 635}), "Tip");  // the child's new place
    EXPECT_EQ(HitName(events, {1050, 540}), "");

    // A 45° turn: a corner of the unturned box misses, a point along the turned diagonal hits.
    Node* diamond = UiTestScene::Box("Diamond", scene.canvas, {400, 400, 100, 100});
    diamond->Transform().SetPivot({0.5f, 0.5f});
    diamond->Transform().SetAnchoredPosition({450, 450});
    diamond->Transform().SetRotation(45);
    diamond->AddComponent<Image>();
    EXPECT_EQ(HitName(events, {405, 405}), "");
    EXPECT_EQ(HitName(events, {450, 515}), "Diamond");  // 65 up: within the half diagonal of 70.7
}

TEST(EventSystemTest, CanvasGroupsAndMasksShapeWhatCanBeHit) {
    UiTestScene scene;
    EventSystem events(&scene.world);
    Clicks back, front;
    ButtonBox("Back", scene.canvas, {0, 0, 400, 400}, back);
    Node* panel = UiTestScene::Box("Panel", scene.canvas, {0, 0, 400, 400});
    CanvasGroup* outer = panel->AddComponent<CanvasGroup>();
    Node* inner = UiTestScene::Box("Inner", panel, {0, 0, 400, 400});
    CanvasGroup* innerGroup = inner->AddComponent<CanvasGroup>();
    ButtonBox("Front", inner, {0, 0, 400, 400}, front);

    Click(events, {100, 100});
    EXPECT_EQ(front.count, 1);

    // Not blocking raycasts (at any level): the press falls through to what lies below.
    outer->blocksRaycasts = false;
    Click(events, {100, 100});
    EXPECT_EQ(front.count, 1);
    EXPECT_EQ(back.count, 1);
    outer->blocksRaycasts = true;

    // Not interactable (at any level): the button is hit and swallows the click, without firing.
    innerGroup->interactable = false;
    Click(events, {100, 100});
    EXPECT_EQ(front.count, 1);
    EXPECT_EQ(back.count, 1);
    innerGroup->interactable = true;
    outer->SetEnabled(false);  // a disabled group has no say
    innerGroup->SetEnabled(false);
    Click(events, {100, 100});
    EXPECT_EQ(front.count, 2);

    // A mask hides the part of its subtree outside its rectangle from hits.
    Node* window = UiTestScene::Box("Window", scene.canvas, {500, 500, 100, 100});
    window->AddComponent<RectMask>();
    Node* picture = UiTestScene::Box("Picture", window, {-50, -50, 300, 300});
    picture->AddComponent<Image>();
    EXPECT_EQ(HitName(events, {550, 550}), "Picture");
    EXPECT_EQ(HitName(events, {480, 480}), "");  // inside the picture, outside the window
    EXPECT_EQ(HitName(events, {350, 350}), "Front");
}

TEST(EventSystemTest, AClickNeedsPressAndReleaseOnTheSameInteractableButton) {
    UiTestScene scene;
    EventSystem events(&scene.world);
    Clicks a, b, outer;
    Button* buttonA = ButtonBox("A", scene.canvas, {0, 0, 100, 100}, a);
    ButtonBox("B", scene.canvas, {200, 0, 100, 100}, b);

    events.PointerDown({50, 50});
    events.PointerUp({250, 50});
    EXPECT_EQ(a.count + b.count, 0);

    // The label inside the button takes the hit; the nearest button above it gets the click.
    Text* label = UiTestScene::Box("Label", &buttonA->GetNode(), {0, 0, 100, 100})->AddComponent<Text>();
    label->text = "go";
    Click(events, {50, 50});
    EXPECT_EQ(a.count, 1);

    // Made non-interactable between press and release: no click.
    events.PointerDown({50, 50});
    buttonA->interactable = false;
    events.PointerUp({50, 50});
    EXPECT_EQ(a.count, 1);
    Click(events, {50, 50});
    EXPECT_EQ(a.count, 1);
    buttonA->interactable = true;

    // A button inside a button: the inner one takes its own clicks.
    Button* parent = ButtonBox("Outer", scene.canvas, {400, 0, 300, 300}, outer);
    Clicks innerClicks;
    ButtonBox("Inner", &parent->GetNode(), {100, 100, 100, 100}, innerClicks);
    Click(events, {550, 150});
    Click(events, {410, 10});
    EXPECT_EQ(innerClicks.count, 1);
    EXPECT_EQ(outer.count, 1);
}

TEST(EventSystemTest, ThePointerIsOverSomethingClickableOnlyWhereAPressWouldReachAnInteractableOne) {
    UiTestScene scene;
    EventSystem events(&scene.world);
    Clicks clicks;
    Button* button = ButtonBox("Button", scene.canvas, {0, 0, 100, 100}, clicks);
    UiTestScene::ImageBox("Picture", scene.canvas, {200, 0, 100, 100});
    Text* label = UiTestScene::Box("Label", &button->GetNode(), {0, 0, 100, 100})->AddComponent<Text>();
    label->text = "go";

    EXPECT_TRUE(events.IsClickableAt({50, 50})) << "through the label to its button";
    EXPECT_FALSE(events.IsClickableAt({250, 50})) << "a plain picture";
    EXPECT_FALSE(events.IsClickableAt({500, 500})) << "nothing";
    button->interactable = false;
    EXPECT_FALSE(events.IsClickableAt({50, 50}));
    button->interactable = true;
    // A picture laid over the button takes the press, so the button is not reachable there.
    UiTestScene::ImageBox("Cover", scene.canvas, {0, 0, 50, 100});
    EXPECT_FALSE(events.IsClickableAt({25, 50}));
    EXPECT_TRUE(events.IsClickableAt({75, 50}));
}

TEST(EventSystemTest, ColourTintFollowsTheButtonState) {
    UiTestScene scene;
    EventSystem events(&scene.world);
    Clicks clicks;
    Button* button = ButtonBox("B", scene.canvas, {0, 0, 100, 100}, clicks);
    button->colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    Image* image = button->GetNode().GetComponent<Image>();

    events.PointerDown({50, 50});
    LayoutPass::Run(scene.world);
    EXPECT_EQ(image->tint, Color(0.5f, 0.5f, 0.5f, 1));
    events.PointerUp({50, 50});
    button->interactable = false;
    LayoutPass::Run(scene.world);
    EXPECT_EQ(image->tint, button->colors.disabledColor);
    button->transition = SelectableTransition::None;
    LayoutPass::Run(scene.world);
    EXPECT_EQ(image->tint, Color(1, 1, 1, 1));
}

namespace {

// An input field with a white image, a text child and a placeholder, recording its events.
struct FieldFixture {
    InputField* field = nullptr;
    Text* text = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> changes;
    std::vector<std::pair<std::string, bool>> endEdits;  // text, and whether Return or Enter went down
    Ref<InputField> fieldWhileAlive;

    void Changed(const std::string& value) { changes.push_back(value); }
    void Ended(const std::string& value) { endEdits.emplace_back(value, Keyboard::SubmitWentDown()); }

    explicit FieldFixture(Node* parent) {
        Image* image = UiTestScene::ImageBox("Field", parent, {0, 0, 400, 60});
        field = image->GetNode().AddComponent<InputField>();
        text = UiTestScene::Box("Text", &image->GetNode(), {0, 0, 400, 60})->AddComponent<Text>();
        text->raycastTarget = false;
        placeholder =
            UiTestScene::Box("Placeholder", &image->GetNode(), {0, 0, 400, 60})->AddComponent<Text>();
        placeholder->text = "输入答案";
        placeholder->raycastTarget = false;
        field->textComponent = text;
        field->placeholder = placeholder;
        field->onValueChanged.AddListener(this, &FieldFixture::Changed);
        field->onEndEdit.AddListener(this, &FieldFixture::Ended);
        fieldWhileAlive = field;
    }

    // The scene outlives the fixture; its teardown must not call back into a fixture that is gone.
    ~FieldFixture() {
        if (InputField* alive = fieldWhileAlive.Get()) {
            alive->onValueChanged.RemoveAllListeners();
            alive->onEndEdit.RemoveAllListeners();
        }
    }
    FieldFixture(const FieldFixture&) = delete;
    FieldFixture& operator=(const FieldFixture&) = delete;
};

}  // namespace

TEST(EventSystemTest, ClickFocusesAFieldThatTakesInputMethodText) {
    UiTestScene scene;
    EventSystem events(&scene.world);
    FieldFixture fixture(scene.canvas);
    Clicks clicks;
    ButtonBox("Elsewhere", scene.canvas, {1000, 0, 100, 100}, clicks);

    events.TextInput("ignored");  // nothing is focused yet
    Click(events, {10, 10});
    EXPECT_TRUE(fixture.field->IsFocused());
    events.TextInput("你好");
    events.TextInput("，世界");
    EXPECT_EQ(fixture.field->GetText(), "你好，世界");
    EXPECT_EQ(fixture.changes, (std::vector<std::string>{"你好", "你好，世界"}));
    LayoutPass::Run(scene.world);
    EXPECT_EQ(fixture.text->text, "你好，世界");
    EXPECT_FALSE(fixture.placeholder->IsEnabled());

    events.KeyDown(Key::Backspace);
    EXPECT_EQ(fixture.field->GetText(), "你好，世");

    // Return ends the edit, and its listener can tell that Return went down this frame.
    events.KeyDown(Key::Return);
    EXPECT_FALSE(fixture.field->IsFocused());
    ASSERT_EQ(fixture.endEdits.size(), 1u);
    EXPECT_EQ(fixture.endEdits[0], (std::pair<std::string, bool>{"你好，世", true}));
    events.TextInput("x");
    EXPECT_EQ(fixture.field->GetText(), "你好，世");
    scene.world.Step(1.0 / 60);  // the press belongs to this frame, and is over after it
    EXPECT_FALSE(Keyboard::SubmitWentDown());

    // A click elsewhere ends the edit too, with no Return this frame; the button still gets its click.
    fixture.field->ActivateInputField();
    EXPECT_TRUE(fixture.field->IsFocused());
    EXPECT_EQ(events.Selected(), fixture.field);
    Click(events, {1050, 50});
    ASSERT_EQ(fixture.endEdits.size(), 2u);
    EXPECT_FALSE(fixture.endEdits[1].second);
    EXPECT_EQ(clicks.count, 1);

    // Clearing the text brings the placeholder back.
    fixture.field->SetText("");
    LayoutPass::Run(scene.world);
    EXPECT_TRUE(fixture.placeholder->IsEnabled());
    EXPECT_EQ(fixture.text->text, "");
}

TEST(EventSystemTest, AnInputMethodsCompositionShowsAtTheCaretUntilItIsCommitted) {
    UiTestScene scene;
    EventSystem events(&scene.world);
    FieldFixture fixture(scene.canvas);
    events.TextComposition("fang");  // nothing is focused yet
    fixture.field->ActivateInputField();
    LayoutPass::Run(scene.world);
    EXPECT_TRUE(fixture.placeholder->IsEnabled());

    // Composing shows the pinyin without changing the text or telling the listeners.
    events.TextComposition("fang");
    LayoutPass::Run(scene.world);
    EXPECT_EQ(fixture.text->text, "fang");
    EXPECT_EQ(fixture.field->GetText(), "");
    EXPECT_TRUE(fixture.changes.empty());
    EXPECT_FALSE(fixture.placeholder->IsEnabled());
    EXPECT_EQ(fixture.field->DisplayCompositionRange(), (std::pair<std::size_t, std::size_t>{0, 4}));
    EXPECT_EQ(fixture.field->DisplayCaretPosition(), 4u);

    // The committed characters replace the composition.
    events.TextInput("方");
    events.TextInput("溪");
    events.KeyDown(Key::Left);
    events.TextComposition("ruo");  // between the two, where the caret is
    LayoutPass::Run(scene.world);
    EXPECT_EQ(fixture.text->text, "方ruo溪");
    EXPECT_EQ(fixture.field->DisplayCompositionRange(), (std::pair<std::size_t, std::size_t>{3, 6}));
    events.TextInput("若");
    LayoutPass::Run(scene.world);
    EXPECT_EQ(fixture.text->text, "方若溪");
    EXPECT_EQ(fixture.changes, (std::vector<std::string>{"方", "方溪", "方若溪"}));

    // A cancelled composition leaves the text as it was; ending the edit drops an unfinished one.
    events.TextComposition("xi");
    events.TextComposition("");
    LayoutPass::Run(scene.world);
    EXPECT_EQ(fixture.text->text, "方若溪");
    events.TextComposition("xi");
    events.KeyDown(Key::Escape);
    LayoutPass::Run(scene.world);
    EXPECT_EQ(fixture.text->text, "方若溪");
    EXPECT_EQ(fixture.endEdits.back().first, "方若溪");

    // A password field hides the composition like the text.
    fixture.field->contentType = InputContentType::Password;
    fixture.field->ActivateInputField();
    events.TextComposition("ab");
    LayoutPass::Run(scene.world);
    EXPECT_EQ(fixture.text->text, "*****");
    EXPECT_EQ(fixture.field->DisplayCaretPosition(), 5u);
}

TEST(EventSystemTest, IntegerFieldWithALimitOfFourKeepsOnlyFourDigits) {
    UiTestScene scene;
    EventSystem events(&scene.world);
    FieldFixture fixture(scene.canvas);
    fixture.field->contentType = InputContentType::IntegerNumber;
    fixture.field->characterLimit = 4;
    fixture.field->ActivateInputField();

    events.TextInput("1");
    events.TextInput("a2");
    events.TextInput("３4");
    events.TextInput("5");
    EXPECT_EQ(fixture.field->GetText(), "1234");
    EXPECT_EQ(fixture.changes,
              (std::vector<std::string>{"1", "12", "1234"}));  // refused input changes nothing

    // Code that sets the text is held to the limit as well, without splitting a character.
    fixture.field->contentType = InputContentType::Standard;
    fixture.field->SetText("abc😀");
    EXPECT_EQ(fixture.field->GetText(), "abc");
}

// A field without a limit of its own still stops at MaxTextUnits, however the text comes.
TEST(EventSystemTest, AFieldWithoutALimitStopsAtTheCeiling) {
    UiTestScene scene;
    EventSystem events(&scene.world);
    FieldFixture fixture(scene.canvas);
    fixture.field->ActivateInputField();
    const std::string megabyte(1 << 20, 'x');
    events.TextInput(megabyte);
    events.TextInput("more");
    EXPECT_EQ(fixture.field->GetText().size(), std::size_t{InputField::MaxTextUnits});
    fixture.field->SetText("答" + megabyte);
    EXPECT_EQ(fixture.field->GetText(), "答" + megabyte.substr(0, InputField::MaxTextUnits - 1));
    fixture.field->SetText("");
    events.TextComposition(megabyte);
    EXPECT_EQ(fixture.field->Composition().size(), std::size_t{InputField::MaxTextUnits});
}

TEST(EventSystemTest, FieldsThatCannotTakeInputStayUnfocused) {
    UiTestScene scene;
    EventSystem events(&scene.world);
    FieldFixture fixture(scene.canvas);
    fixture.field->interactable = false;
    fixture.field->ActivateInputField();
    EXPECT_FALSE(fixture.field->IsFocused());
    Click(events, {10, 10});
    EXPECT_FALSE(fixture.field->IsFocused());

    // Disabling a focused field ends its edit and its selection.
    fixture.field->interactable = true;
    fixture.field->ActivateInputField();
    fixture.field->GetNode().SetActive(false);
    EXPECT_FALSE(fixture.field->IsFocused());
    EXPECT_EQ(events.Selected(), nullptr);
    EXPECT_EQ(fixture.endEdits.size(), 1u);
    events.TextInput("1");
    EXPECT_EQ(fixture.field->GetText(), "");
}

TEST(EventSystemTest, SliderFollowsPressAndDragAlongItsTrack) {
    UiTestScene scene;
    EventSystem events(&scene.world);
    // A volume row as the title screen builds it: a 600 × 92 row centred on the canvas, its slider track
    // from 168 to 94 short of the right edge, 26 high; the handle area reaches 12 beyond the track.
    Node* row = Node::Create("SoundVolume", scene.canvas);
    row->Transform().SetSizeDelta({600, 92});
    Node* sliderNode = Node::Create("SoundVolumeSlider", row);
    sliderNode->Transform().SetAnchors({0, 0.5f}, {1, 0.5f});
    sliderNode->Transform().SetOffsets({168, -13}, {-94, 13});
    Node* background = Node::Create("Background", sliderNode);
    background->Transform().Stretch();
    background->AddComponent<Image>();
    Node* fillArea = Node::Create("Fill Area", sliderNode);
    fillArea->Transform().Stretch();
    Node* fill = Node::Create("Fill", fillArea);
    fill->Transform().Stretch();
    fill->AddComponent<Image>()->raycastTarget = false;
    Node* handleArea = Node::Create("Handle Slide Area", sliderNode);
    handleArea->Transform().Stretch();
    handleArea->Transform().SetOffsets({-12, -11}, {12, 11});
    Node* handle = Node::Create("Handle", handleArea);
    handle->Transform().SetAnchors({0, 0.5f}, {0, 0.5f});
    handle->Transform().SetSizeDelta({34, 34});
    handle->AddComponent<Image>();
    Slider* slider = sliderNode->AddComponent<Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float value) { heard.push_back(value); });

    const Rect track = sliderNode->Transform().WorldBounds();
    EXPECT_NEAR(track.x, 660 + 168, 1e-3);
    EXPECT_NEAR(track.width, 600 - 168 - 94, 1e-3);
    EXPECT_NEAR(track.height, 26, 1e-3);
    const Rect area = handleArea->Transform().WorldBounds();  // 362 wide, from 816

    slider->SetValueWithoutNotify(0.8f);
    LayoutPass::Run(scene.world);
    EXPECT_NEAR(handle->Transform().WorldCenter().x, area.x + 0.8f * area.width, 1e-3);
    EXPECT_NEAR(handle->Transform().WorldCenter().y, 540, 1e-3);
    EXPECT_NEAR(handle->Transform().WorldBounds().height, 34, 1e-3);  // keeps its own height across the track
    EXPECT_NEAR(fill->Transform().WorldBounds().width, 0.8f * track.width, 1e-3);
    EXPECT_TRUE(heard.empty());

    events.PointerDown({area.x + 0.25f * area.width, 540});
    EXPECT_NEAR(slider->Value(), 0.25f, 1e-4);
    events.PointerMove({area.x + area.width + 50, 545});  // dragged past the end
    EXPECT_FLOAT_EQ(slider->Value(), 1);
    events.PointerUp({area.x + area.width + 50, 545});
    events.PointerMove({area.x, 540});  // no longer pressed: no change
    EXPECT_FLOAT_EQ(slider->Value(), 1);
    ASSERT_EQ(heard.size(), 2u);

    slider->wholeNumbers = true;
    slider->maxValue = 10;
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->Value(), 3);
    slider->SetValue(42);
    EXPECT_FLOAT_EQ(slider->Value(), 10);
}

TEST(EventSystemTest, CopiesAndDestroyedComponentsAreSeenAtOnce) {
    UiTestScene scene;
    EventSystem events(&scene.world);
    Clicks clicks;
    Button* original = ButtonBox("Template", scene.canvas, {0, 0, 100, 100}, clicks);
    original->targetGraphic = original->GetNode().GetComponent<Image>();
    original->GetNode().SetActive(false);

    // A copy made from a template takes hits and clicks, and its transition targets its own image.
    Button* copy = Instantiate(original, scene.canvas);
    copy->GetNode().SetActive(true);
    Clicks copyClicks;
    copy->onClick.AddListener(&copyClicks, &Clicks::Count);
    Click(events, {50, 50});
    EXPECT_EQ(copyClicks.count, 1);
    EXPECT_EQ(clicks.count, 0);
    EXPECT_EQ(copy->TargetGraphic(), copy->GetNode().GetComponent<Image>());

    // A destroyed image takes no more hits; a destroyed node takes its whole subtree along.
    Destroy(copy->GetNode().GetComponent<Image>());
    scene.world.FlushDestroyed();
    EXPECT_EQ(events.Raycast({50, 50}), nullptr);
    Image* replacement = copy->GetNode().AddComponent<Image>();
    EXPECT_EQ(events.Raycast({50, 50}), replacement);
    Destroy(&copy->GetNode());
    scene.world.FlushDestroyed();
    EXPECT_EQ(events.Raycast({50, 50}), nullptr);
}

namespace {

struct UnclaimedRecord {
    std::vector<std::string> seen;
    void Record(const UnclaimedInput& input) {
        switch (input.kind) {
            case UnclaimedInput::Kind::KeyDown:
                seen.push_back("down " + std::string(KeyName(input.key)));
                return;
            case UnclaimedInput::Kind::KeyUp:
                seen.push_back("up " + std::string(KeyName(input.key)));
                return;
            case UnclaimedInput::Kind::Wheel:
                seen.push_back(input.wheel > 0 ? "wheel up" : "wheel down");
                return;
            case UnclaimedInput::Kind::Click:
                seen.push_back(input.button == PointerButton::Left    ? "left click"
                               : input.button == PointerButton::Right ? "right click"
                                                                      : "middle click");
                return;
        }
    }
};

}  // namespace

TEST(EventSystemTest, InputNoControlTakesIsRaisedAndAFocusedFieldKeepsItsKeys) {
    UiTestScene scene;
    EventSystem events(&scene.world);
    FieldFixture fixture(scene.canvas);
    Clicks clicks;
    ButtonBox("Button", scene.canvas, {1000, 0, 100, 100}, clicks);
    UiTestScene::ImageBox("Picture", scene.canvas, {500, 500, 100, 100});
    UnclaimedRecord record;
    events.unclaimedInput.AddListener(&record, &UnclaimedRecord::Record);

    Click(events, {1050, 50});   // a button: taken
    Click(events, {550, 550});   // a picture with no control: not taken
    Click(events, {1500, 900});  // nothing at all
    events.Wheel(-1);
    events.Wheel(0);  // no turn, no event
    events.SecondaryClick(PointerButton::Right, {10, 10});
    events.SecondaryClick(PointerButton::Middle, {10, 10});
    events.KeyDown(Key::Space);
    events.KeyDown(Key::Control);
    EXPECT_TRUE(Keyboard::IsHeld(Key::Control));
    events.KeyUp(Key::Control);
    EXPECT_FALSE(Keyboard::IsHeld(Key::Control));
    EXPECT_EQ(clicks.count, 1);
    EXPECT_EQ(record.seen,
              (std::vector<std::string>{"left click", "left click", "wheel down", "right click",
                                        "middle click", "down Space", "down Control", "up Control"}));

    // Focused, the field holds its keys: Tab, Escape and letters stay there, Return submits and goes no
    // further. Once it has let go of the focus, keys are free again.
    record.seen.clear();
    Click(events, {10, 10});
    ASSERT_TRUE(fixture.field->IsFocused());
    record.seen.clear();  // the press on the field is the field's
    for (Key key : {Key::Tab, Key::A, Key::L, Key::Space, Key::Return}) events.KeyDown(key);
    EXPECT_TRUE(record.seen.empty());
    EXPECT_FALSE(fixture.field->IsFocused());
    events.KeyDown(Key::Return);
    EXPECT_EQ(record.seen, std::vector<std::string>{"down Return"});
}
