/*
 * Exercises a dialogue view inside a DialogueBoxScene and checks the nodes, rectangles, text,
 * colours and events that result. The fixture starts without a config, pictures or fonts in the
 * store, so fallbacks apply until a test writes a file. Initialize, ShowLine, SetSpeakerPortrait
 * and SetSpeedMode each lay the box out again, and the tests then look parts up by path and
 * compare them. Rectangles are in canvas units with y growing upwards, so the box sits at y 0 and
 * a part hung from its top has a larger y.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Render/Sprite.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/LayoutPass.h"
#include "Engine/UI/RectMask.h"
#include "Galgame/Runtime/UI/DialogueBoxScene.h"
#include "Galgame/Runtime/UI/GalgameDialogueView.h"
#include "Galgame/Runtime/UI/GalgameFontUtility.h"

using namespace GalgameFramework;
using Engine::Color;
using Engine::Rect;
using TestSupport::ExpectRect;

namespace {

// Keeps the sibling order, so comparing the result with a list checks the order as well as which
// children exist.
std::vector<std::string> ChildNames(const Engine::Node& node) {
    std::vector<std::string> names;
    for (const Engine::Node* child : node.Children()) names.push_back(child->Name());
    return names;
}

// Compares channel by channel with gtest's float tolerance, so a failure shows which channel is
// off.
void ExpectColor(Color actual, Color expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

// The file has to be written before the load, which goes through the current store. The 500 by 790
// size matches the default size of the portrait image checked in the geometry test.
Engine::SpritePtr Portrait(const TestSupport::ViewTestScene& scene) {
    scene.WritePicture("Galgame/Characters/heroine", 500, 790);
    return Engine::ResourceStore::Current().LoadSprite("Galgame/Characters/heroine");
}

// gtest constructs a new fixture for each TEST_F, so a config, line or portrait set in one test
// does not reach the next.
class GalgameDialogueViewTest : public ::testing::Test {
protected:
    // Has to stay above the two references: members are initialised in declaration order, and both
    // are bound to parts of this one.
    TestSupport::DialogueBoxScene box;
    GalgameDialogueView& view = *box.view;
    TestSupport::ViewTestScene& scene = box.scene;

    // Looks the node up on each call instead of storing it, because the view itself builds the
    // parts that the scene lacks.
    Engine::Node* Plate() const { return box.Child("SpeakerNamePlate"); }
    Engine::Node* Window() const { return box.Child("SpeakerPortrait"); }
    // Takes the button's node name, such as "SaveButton", and follows the result without a null
    // check, so the button must already have been built.
    Engine::Text* Label(const char* button) const {
        return box.Child(std::string("DialogueActions/") + button + "/Label")->GetComponent<Engine::Text>();
    }
};

TEST_F(GalgameDialogueViewTest, BuildsTheMissingPartsWithTheDefaultGeometry) {
    view.Initialize(std::nullopt);
    // The buttons' rectangles are shares of the row's width, so the layout runs before they are
    // read.
    Engine::LayoutPass::Run(scene.World());

    // The order matters: AdvanceButton comes before Body and so lies under it, which the click
    // test relies on when it taps the line.
    EXPECT_EQ(ChildNames(*box.box), (std::vector<std::string>{"SpeakerPortrait", "AdvanceButton", "Body",
                                                              "SpeakerNamePlate", "DialogueActions"}));
    EXPECT_EQ(ChildNames(*box.Child("DialogueActions")),
              (std::vector<std::string>{"SpeedButton", "SaveButton", "LoadButton", "SkipButton"}));
    // The default picture is 500 by 790 and the window only 330 by 300, so without the mask the
    // picture would spill far outside it.
    EXPECT_NE(Window()->GetComponent<Engine::RectMask>(), nullptr);

    // The box: 300 high, 120 in from each side of the 1920-wide canvas.
    ExpectRect(box.box, {120, 0, 1680, 300});
    // The portrait window stands 6 above the box; the picture hangs from 16 above the window's top.
    ExpectRect(Window(), {180, 6, 330, 300});
    // The window runs from x 180 to 510, so its centre is 345, and half of 500 to the left of that
    // is 95. Its top is 6 + 300 = 306; 16 more gives 322 for the picture's top, and the bottom
    // lies 790 lower.
    ExpectRect(box.Child("SpeakerPortrait/PortraitImage"), {95, 322 - 790, 500, 790});
    // The name plate: its bottom-left 340 right of the box's left edge and 32 below its top.
    ExpectRect(Plate(), {460, 268, 190, 54});
    // The name is inset by 16 at the sides and 4 above and below: 460 + 16 = 476, 190 - 32 = 158,
    // 268 + 4 = 272 and 54 - 8 = 46.
    ExpectRect(box.Child("SpeakerNamePlate/Speaker"), {476, 272, 158, 46});
    // No portrait yet: the body starts 220 in.
    ExpectRect(box.Child("Body"), {340, 88, 1340, 100});
    // The action row: the row's width less 260 left, 90 right and 110 between, shared by four buttons.
    ExpectRect(box.Child("DialogueActions"), {120, 20, 1680, 46});
    // Worked out: 1680 - 260 - 90 = 1330, less three gaps of 110 leaves 1000, so each button is
    // 250 wide. The first starts at 120 + 260 = 380 and each next one 250 + 110 = 360 further on.
    const struct {
        const char* name;
        float x;
        const char* label;
    } buttons[] = {{"SpeedButton", 380, "【倍速】"},
                   {"SaveButton", 740, "【存档】"},
                   {"LoadButton", 1100, "【读取】"},
                   {"SkipButton", 1460, "【跳过】"}};
    for (const auto& b : buttons) {
        Engine::Node* button = box.Child(std::string("DialogueActions/") + b.name);
        ExpectRect(button, {b.x, 20, 250, 46});
        ExpectRect(button->Find("Label"), {b.x, 20, 250, 46});
        EXPECT_EQ(Label(b.name)->text, b.label);
        // The button's own image is almost invisible, so the player sees only the label.
        ExpectColor(button->GetComponent<Engine::Image>()->color, {1, 1, 1, 0.01f});
        EXPECT_EQ(button->GetComponent<Engine::Button>()->transition,
                  Engine::SelectableTransition::ColorTint);
    }
}

TEST_F(GalgameDialogueViewTest, StylesPartsWithFallbackColoursAndRoleFontsWhenNothingIsInTheStore) {
    view.Initialize(std::nullopt);

    // No frame picture: black at the config's fallback alpha; no name plate picture: dark grey.
    ExpectColor(box.box->GetComponent<Engine::Image>()->color, {0, 0, 0, 0.62f});
    auto* plate = Plate()->GetComponent<Engine::Image>();
    ExpectColor(plate->color, {0.16f, 0.16f, 0.16f, 0.72f});
    // The plate reaches from y 268 to 322, across the top edge of the box; as it is no raycast
    // target, taps on it go through to what lies beneath.
    EXPECT_FALSE(plate->raycastTarget);
    auto* portrait = box.Child("SpeakerPortrait/PortraitImage")->GetComponent<Engine::Image>();
    EXPECT_TRUE(portrait->preserveAspect);
    EXPECT_FALSE(portrait->raycastTarget);

    auto* speaker = box.Child("SpeakerNamePlate/Speaker")->GetComponent<Engine::Text>();
    EXPECT_EQ(speaker->font, GalgameFontUtility::GetFont(GalgameFontRole::Heavy));
    EXPECT_FLOAT_EQ(speaker->lineSpacing, 1.15f);
    EXPECT_FLOAT_EQ(speaker->fontSize, 28);
    EXPECT_EQ(speaker->alignment, Engine::TextAnchor::MiddleCenter);
    EXPECT_FALSE(speaker->raycastTarget);
    // The body and the button labels share the bold role and 1.2 spacing, while the speaker name
    // above has the heavy role and 1.15.
    for (const Engine::Text* text : {box.body, Label("SpeedButton"), Label("SkipButton")}) {
        EXPECT_EQ(text->font, GalgameFontUtility::GetFont(GalgameFontRole::Bold));
        EXPECT_FLOAT_EQ(text->lineSpacing, 1.2f);
        EXPECT_EQ(text->fontStyle, Engine::FontStyle::Normal);
    }
    EXPECT_FLOAT_EQ(box.body->fontSize, 34);  // the scene's own size stays
    ExpectColor(Label("LoadButton")->color, {1, 1, 1, 1});
    EXPECT_FALSE(Label("LoadButton")->raycastTarget);

    // Each missing font is reported once however often the box is set up.
    view.ShowLine("同学", "你好", 0);
    const std::vector<std::string> warnings = scene.Warnings();
    for (const char* font : {"dialogue_bold", "dialogue_heavy"}) {
        const std::string message = std::string("Missing galgame font Resources/Galgame/Fonts/") + font +
                                    ". Falling back to LegacyRuntime.ttf.";
        EXPECT_EQ(std::count(warnings.begin(), warnings.end(), message), 1) << font;
    }
}

TEST_F(GalgameDialogueViewTest, LaysTheBoxOutFromItsOwnConfigUntilInitializeReplacesIt) {
    // The view woke before any controller: it read the config at its resource path (missing, so defaults).
    EXPECT_TRUE(
        scene.Log().Contains(Engine::LogLevel::Warning,
                             "Missing dialogue UI config at Resources/Galgame/Config/DialogueUiConfig.json. "
                             "Runtime defaults will be used."));
    // The box already has its default size here, before any call to Initialize.
    ExpectRect(box.box, {120, 0, 1680, 300});

    // Only the six fields set below differ from the defaults; the expected rectangles mix both.
    GalgameDialogueUiConfig config;
    config.dialoguePanelHeight = 240;
    config.dialoguePanelHorizontalInset = 60;
    config.fallbackPanelAlpha = 0.4f;
    config.namePlateX = 100;
    config.bodyLeftWithoutPortrait = 50;
    config.actionRootY = 10;
    view.Initialize(config);
    // The inset applies on both sides: 1920 - 2 * 60 = 1800.
    ExpectRect(box.box, {60, 0, 1800, 240});
    // Both offsets are relative to the box: x is 60 + 100 = 160, and y is the new height less the
    // unchanged 32, 240 - 32 = 208.
    ExpectRect(Plate(), {160, 208, 190, 54});
    // Here the left edge is 60 + 50 = 110, the width 1630 and the height 40: the margins of 88 and
    // 112 are fixed, so a lower box takes its lost height from the body.
    ExpectRect(box.Child("Body"), {110, 88, 1800 - 50 - 120, 240 - 88 - 112});
    ExpectRect(box.Child("DialogueActions"), {60, 10, 1800, 46});
    ExpectColor(box.box->GetComponent<Engine::Image>()->color, {0, 0, 0, 0.4f});

    // No config: the built-in defaults, not the previous one.
    view.Initialize(std::nullopt);
    ExpectRect(box.box, {120, 0, 1680, 300});
    ExpectRect(Plate(), {460, 268, 190, 54});
    ExpectColor(box.box->GetComponent<Engine::Image>()->color, {0, 0, 0, 0.62f});
}

// Does not use the fixture, because the config file must be there before the view wakes and the
// fixture builds its scene without one.
TEST(GalgameDialogueViewConfigTest, ReadsTheConfigAtItsResourcePathWhenItWakes) {
    TestSupport::DialogueBoxScene box(
        {.configJson = R"({"dialoguePanelHeight": 250, "namePlateResourcePath": "Skins/plate"})"});
    for (const std::string& warning : box.scene.Warnings()) {
        EXPECT_TRUE(warning.starts_with("Missing galgame font")) << warning;  // the config was found
    }
    // Only the height comes from the JSON. The field it leaves out, the horizontal inset, keeps
    // its default of 120.
    ExpectRect(box.box, {120, 0, 1680, 250});
    // Stops the test here if there is no config, since the next line dereferences the optional.
    ASSERT_TRUE(box.view->UiConfig().has_value());
    EXPECT_EQ(box.view->UiConfig()->namePlateResourcePath, "Skins/plate");
}

TEST_F(GalgameDialogueViewTest, FramePicturesAreShownWhiteOnceTheyCanBeLoaded) {
    view.Initialize(std::nullopt);
    auto* panel = box.box->GetComponent<Engine::Image>();
    // Establishes that the first load failed, so the picture found later can only come from a
    // second attempt.
    ASSERT_EQ(panel->sprite, nullptr);

    // A failed load is tried again at the next set-up.
    scene.WritePicture("Galgame/UI/dialogue_frame", 1680, 300);
    scene.WritePicture("Galgame/UI/name_plate", 190, 54);
    // ShowLine runs the set-up that retries the load; Initialize is deliberately not called, as it
    // would also clear the cache.
    view.ShowLine("同学", "……", 0);
    ASSERT_NE(panel->sprite, nullptr);
    EXPECT_EQ(panel->sprite->texture->resourcePath, "Galgame/UI/dialogue_frame");
    ExpectColor(panel->color, {1, 1, 1, 1});
    // The frame is stretched to fill the box whatever its height, instead of keeping the picture's
    // proportions.
    EXPECT_FALSE(panel->preserveAspect);
    auto* plate = Plate()->GetComponent<Engine::Image>();
    ASSERT_NE(plate->sprite, nullptr);
    ExpectColor(plate->color, {1, 1, 1, 1});

    // Initialize forgets the cached pictures and loads from the new config's paths.
    scene.WritePicture("Skins/frame", 10, 10);
    GalgameDialogueUiConfig config;
    config.dialogueFrameResourcePath = "Skins/frame";
    view.Initialize(config);
    // With the cache kept, this would still be the earlier frame. The same panel pointer is used
    // throughout, so a set-up must reuse the Image component and not replace it.
    EXPECT_EQ(panel->sprite->texture->resourcePath, "Skins/frame");
}

// The speaker is trimmed first, including tabs and the full-width space U+3000. An empty result or
// exactly 系统 counts as narration; 系统提示 merely starts with it and stays a name. All cases run on
// one view, so the plate must also come back after having been hidden.
TEST_F(GalgameDialogueViewTest, SpeakerNamesShowThePlateUnlessNarration) {
    const struct {
        const char* speaker;
        const char* shown;  // nullptr: no plate
    } cases[] = {
        {"同学", "同学"}, {"  同学 \t", "同学"}, {"系统", nullptr},        {" 系统　", nullptr},
        {"", nullptr},    {" \u3000 ", nullptr}, {"系统提示", "系统提示"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speaker);
        view.ShowLine(c.speaker, "台词", 0);
        auto* speaker = box.Child("SpeakerNamePlate/Speaker")->GetComponent<Engine::Text>();
        EXPECT_EQ(Plate()->ActiveSelf(), c.shown != nullptr);
        EXPECT_EQ(speaker->GetNode().ActiveSelf(), c.shown != nullptr);
        EXPECT_EQ(speaker->text, c.shown != nullptr ? c.shown : "");
        // The view reports the trimmed name, and an empty one for narration, so it agrees with
        // what the plate shows.
        EXPECT_EQ(view.CurrentSpeakerName(), c.shown != nullptr ? c.shown : "");
    }
}

TEST_F(GalgameDialogueViewTest, ShowLineTypesTheLineAndCompleteTypingFinishesIt) {
    // Switched off by hand to show that ShowLine turns the box on again.
    box.box->SetActive(false);
    view.ShowLine("同学", "今天天气很好", 45);
    EXPECT_TRUE(box.box->ActiveSelf());
    EXPECT_TRUE(view.IsTyping());
    // The first letter appears inside ShowLine, before any frame has passed. Letters are whole
    // characters, not bytes, as 今 takes three bytes in UTF-8.
    EXPECT_EQ(box.body->text, "今");
    scene.Step(4);  // 4/60 s = 3 delays at 45 letters a second
    // One letter at the start plus one for each of the three delays makes four.
    EXPECT_EQ(box.body->text, "今天天气");

    view.CompleteTyping();
    EXPECT_FALSE(view.IsTyping());
    EXPECT_EQ(box.body->text, "今天天气很好");
    // Half a second would be enough for a typing routine that was still running to change the text
    // again.
    scene.Step(30);
    EXPECT_EQ(box.body->text, "今天天气很好");

    // A speed of 0 means no typing: the whole line is there on return.
    view.ShowLine("同学", "一下子", 0);
    EXPECT_FALSE(view.IsTyping());
    EXPECT_EQ(box.body->text, "一下子");
}

TEST_F(GalgameDialogueViewTest, HideStopsTypingAndTheNextLineStartsAfresh) {
    view.ShowLine("", "很长很长的一句话", 10);
    // Six frames are 0.1 s, one delay at 10 letters a second, so the second letter has just
    // appeared when Hide is called.
    scene.Step(6);
    view.Hide();
    EXPECT_FALSE(box.box->ActiveSelf());
    EXPECT_FALSE(view.IsTyping());
    EXPECT_EQ(box.body->text, "很长");
    // The routine must be gone and not merely paused, or it would go on writing the old line into
    // the next one. The text typed so far is left in place.
    EXPECT_EQ(scene.World().RunningRoutineCount(), 0u);

    view.ShowLine("", "新的", 10);
    EXPECT_TRUE(box.box->ActiveSelf());
    EXPECT_EQ(box.body->text, "新");
    // Twelve frames are 0.2 s. The second and last letter is due after 0.1 s, so typing has also
    // ended by then.
    scene.Step(12);
    EXPECT_EQ(box.body->text, "新的");
    EXPECT_FALSE(view.IsTyping());
}

TEST_F(GalgameDialogueViewTest, PortraitShowsInItsWindowAndMovesTheBodyAside) {
    Engine::SpritePtr picture = Portrait(scene);
    view.ShowLine("同学", "你好", 0);
    view.SetSpeakerPortrait(picture, GalgameDialoguePortraitLayout::CreateDefault());
    auto* image = box.Child("SpeakerPortrait/PortraitImage")->GetComponent<Engine::Image>();
    EXPECT_TRUE(Window()->ActiveSelf());
    EXPECT_TRUE(image->GetNode().ActiveSelf());
    EXPECT_EQ(image->sprite, picture);
    ExpectColor(image->color, {1, 1, 1, 1});
    // With a portrait the body starts 430 into the box instead of 220, 120 + 430 = 550. Its right
    // edge stays at 1680 in both layouts, so the width falls from 1340 to 1130.
    ExpectRect(box.Child("Body"), {550, 88, 1130, 100});
    // The body layout survives later set-ups while the portrait shows.
    view.ShowLine("同学", "再见", 0);
    ExpectRect(box.Child("Body"), {550, 88, 1130, 100});

    // A null picture is how the portrait is cleared: window and image are switched off, and the
    // body moves back to its wider layout.
    view.SetSpeakerPortrait(nullptr);
    EXPECT_FALSE(Window()->ActiveSelf());
    EXPECT_FALSE(image->GetNode().ActiveSelf());
    EXPECT_EQ(image->sprite, nullptr);
    ExpectColor(image->color, {0, 0, 0, 0});
    ExpectRect(box.Child("Body"), {340, 88, 1340, 100});
}

TEST_F(GalgameDialogueViewTest, PortraitLayoutsWithoutPositiveSizesFallBackToTheDefault) {
    Engine::SpritePtr picture = Portrait(scene);
    // The values are x, y, width and height of the window, relative to the box, then the same four
    // for the image, relative to the middle of the window's top edge.
    GalgameDialoguePortraitLayout custom{20, 0, 200, 250, 10, -5, 300, 400};
    view.SetSpeakerPortrait(picture, custom);
    ExpectRect(Window(), {140, 0, 200, 250});
    // That puts the left edge at 100 and the bottom at -155, well below the box, where the window
    // cuts the picture off.
    ExpectRect(box.Child("SpeakerPortrait/PortraitImage"), {140 + 100 + 10 - 150, 250 - 5 - 400, 300, 400});

    GalgameDialoguePortraitLayout noHeight = custom;
    // One size that is not positive discards the whole layout: the window's valid x of 20 is
    // dropped too, and it returns to 180 instead of 140.
    noHeight.rootHeight = 0;
    view.SetSpeakerPortrait(picture, noHeight);
    ExpectRect(Window(), {180, 6, 330, 300});

    // A positive size below 1 keeps the layout and is raised to 1.
    GalgameDialoguePortraitLayout thin = custom;
    thin.imageWidth = 0.4f;
    view.SetSpeakerPortrait(picture, thin);
    ExpectRect(Window(), {140, 0, 200, 250});
    EXPECT_FLOAT_EQ(box.Child("SpeakerPortrait/PortraitImage")->Transform().Size().x, 1);

    view.SetSpeakerPortrait(picture);  // no layout: the default
    ExpectRect(Window(), {180, 6, 330, 300});
}

// The speed label and the portrait layout differ in what outlasts a set-up: the view remembers the
// speed mode and the picture, but not a custom layout, so a caller must pass that again.
TEST_F(GalgameDialogueViewTest, SpeedModeLabelSurvivesSetUpAndAnyLaterSetUpResetsThePortraitLayout) {
    Engine::SpritePtr picture = Portrait(scene);
    view.SetSpeakerPortrait(picture, GalgameDialoguePortraitLayout{20, 0, 200, 250, 10, -5, 300, 400});
    ExpectRect(Window(), {140, 0, 200, 250});

    view.SetSpeedMode(true);
    EXPECT_EQ(Label("SpeedButton")->text, "【倍速×2】");
    ExpectRect(Window(), {180, 6, 330, 300});
    EXPECT_TRUE(Window()->ActiveSelf());  // the picture is still there

    // Both kinds of set-up write the button labels again, so the label has to come from the
    // remembered mode and not from the plain default.
    view.ShowLine("同学", "你好", 0);
    view.Initialize(std::nullopt);
    EXPECT_EQ(Label("SpeedButton")->text, "【倍速×2】");
    view.SetSpeedMode(false);
    EXPECT_EQ(Label("SpeedButton")->text, "【倍速】");
}

TEST_F(GalgameDialogueViewTest, EachClickRaisesItsOwnEventOnceEvenAfterReEnabling) {
    int advance = 0, speed = 0, save = 0, load = 0, skip = 0;
    view.AdvanceRequested.AddListener([&] { ++advance; });
    view.SpeedRequested.AddListener([&] { ++speed; });
    view.SaveRequested.AddListener([&] { ++save; });
    view.LoadRequested.AddListener([&] { ++load; });
    view.SkipRequested.AddListener([&] { ++skip; });
    view.ShowLine("同学", "你好", 0);

    // Switching off and on and initialising again are the moments when the view may connect its
    // buttons anew. A handler added twice would show up as a count of 2 below.
    box.box->SetActive(false);
    box.box->SetActive(true);
    view.Initialize(std::nullopt);

    // The counts are running totals over the rows, so a click that raised a second event, or
    // another button's event, breaks the row in which it happens.
    const struct {
        const char* button;
        std::vector<int> counts;  // advance, speed, save, load, skip
    } cases[] = {
        {"DialogueActions/SaveButton", {0, 0, 1, 0, 0}},
        {"DialogueActions/SpeedButton", {0, 1, 1, 0, 0}},
        {"DialogueActions/LoadButton", {0, 1, 1, 1, 0}},
        {"DialogueActions/SkipButton", {0, 1, 1, 1, 1}},
        {"Body", {1, 1, 1, 1, 1}},  // a tap on the line reaches the advance button under it
    };
    for (const auto& c : cases) {
        scene.Click(*box.Child(c.button));
        EXPECT_EQ((std::vector<int>{advance, speed, save, load, skip}), c.counts) << c.button;
    }

    // While advancing is switched off the tap is lost, not stored up: the total goes from 1 to 2
    // only with the tap after switching on again.
    view.SetAdvanceInteractable(false);
    scene.Click(*box.Child("Body"));
    EXPECT_EQ(advance, 1);
    view.SetAdvanceInteractable(true);
    scene.Click(*box.Child("Body"));
    EXPECT_EQ(advance, 2);
}

// The view owns its buttons' click lists: on being enabled it clears them and adds its own
// handler. Other code must therefore listen to the view's events, such as SaveRequested, whose
// listeners stay.
TEST_F(GalgameDialogueViewTest, ActionButtonsDropListenersTheSceneBoundToThem) {
    view.Initialize(std::nullopt);
    auto* save = box.Child("DialogueActions/SaveButton")->GetComponent<Engine::Button>();
    int stray = 0;
    save->onClick.AddListener([&] { ++stray; });
    int saves = 0;
    view.SaveRequested.AddListener([&] { ++saves; });
    // The stray listener was added after Initialize, so it takes another enabling to remove it.
    box.box->SetActive(false);
    box.box->SetActive(true);
    scene.Click(save->GetNode());
    EXPECT_EQ(stray, 0);
    EXPECT_EQ(saves, 1);
}

}  // namespace
