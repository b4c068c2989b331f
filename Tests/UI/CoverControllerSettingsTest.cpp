/*
 * Tests the title screen's settings card: how it is built, shown and closed, and how its two
 * sliders reach the stored volumes. The cover builds the card hidden when it is added, or takes
 * over one assigned to it; OpenSettings copies the DataManager's volumes into sliders and labels
 * without raising events, and a moved slider writes its value back at once. Pointer tests work in
 * canvas units from the bottom-left corner, so a layout pass has to place the controls before a
 * press. Further tests remove the canvas or supply the scene's own card.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Math/Rect.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutPass.h"
#include "Engine/UI/Shadow.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "Support/UiTestScene.h"
#include "UI/CoverScene.h"

using GalgameFramework::DataManager;
using TestSupport::CoverScene;
using UI::CoverController;

namespace {

constexpr std::string_view Card = "SettingsPanel/SettingsCard";

void ExpectColor(const Engine::Color& actual, const Engine::Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f);
    EXPECT_NEAR(actual.g, expected.g, 1e-6f);
    EXPECT_NEAR(actual.b, expected.b, 1e-6f);
    EXPECT_NEAR(actual.a, expected.a, 1e-6f);
}

// Positions get a wider tolerance than colours, 1e-3 against 1e-6, since they run to over a
// thousand units, where neighbouring floats already lie about 1e-4 apart.
void ExpectRect(const Engine::Rect& actual, const Engine::Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

std::string Under(std::string_view path) {
    return std::string(Card) + "/" + std::string(path);
}

// The canvas point `fraction` of the way along a slider's handle area, at its middle height.
Engine::Vector2 PointAlong(const Engine::Node& handleArea, float fraction) {
    // For the sound slider's area, 362 wide from x 816 and 48 high from y 544, a fraction of 0.25
    // gives (906.5, 568). A negative fraction is allowed and gives a point left of the area.
    const Engine::Rect bounds = handleArea.Transform().WorldBounds();
    return {bounds.x + fraction * bounds.width, bounds.y + bounds.height / 2};
}

class CoverControllerSettingsTest : public ::testing::Test {
protected:
    // Runs the layout first, because pointer events are matched against the controls' rectangles,
    // which may be out of date after a card was opened. Down and up at one point click a button or
    // move a slider to that point.
    void Press(Engine::Vector2 point) {
        Engine::LayoutPass::Run(s.View().World());
        s.View().Events().PointerDown(point);
        s.View().Events().PointerUp(point);
    }

    CoverScene s;
};

}  // namespace

TEST_F(CoverControllerSettingsTest, BuildsTheSettingsCardHiddenOverTheCanvasWithItsFixedLooks) {
    CoverController& cover = s.AddCover();

    Engine::Node& panel = s.At("SettingsPanel");
    EXPECT_EQ(panel.Parent(), s.View().Canvas());
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(cover.settingsPanel.Get(), &panel);
    // The dimming image reaches beyond the card and must be a raycast target: its button catches
    // the clicks beside the card. That button has no transition, or the dimming would change
    // colour when pressed.
    ExpectColor(panel.GetComponent<Engine::Image>()->color, {0, 0, 0, 0.48f});
    EXPECT_TRUE(panel.GetComponent<Engine::Image>()->raycastTarget);
    EXPECT_EQ(panel.GetComponent<Engine::Button>()->transition, Engine::SelectableTransition::None);

    cover.OpenSettings();
    Engine::LayoutPass::Run(s.View().World());
    // Canvas units from the bottom-left corner of the 1920 × 1080 canvas.
    const struct {
        std::string path;
        Engine::Rect rect;
    } rects[] = {
        {std::string(Card), {580, 280, 760, 520}},
        {Under("Title"), {580, 692, 760, 72}},
        {Under("Subtitle"), {580, 662, 760, 42}},
        {Under("SoundVolume"), {660, 522, 600, 92}},
        {Under("SoundVolume/SoundVolumeLabel"), {660, 541, 150, 54}},
        {Under("SoundVolume/SoundVolumeValue"), {1184, 544, 76, 48}},
        {Under("SoundVolume/SoundVolumeSlider"), {828, 555, 338, 26}},
        {Under("SoundVolume/SoundVolumeSlider/Background"), {828, 555, 338, 26}},
        {Under("SoundVolume/SoundVolumeSlider/Handle Slide Area"), {816, 544, 362, 48}},
        {Under("SfxVolume/SfxVolumeSlider"), {828, 431, 338, 26}},
        {Under("CloseButton"), {850, 322, 220, 62}},
        {Under("CloseButton/CloseButtonText"), {850, 322, 220, 62}},
    };
    // The card sits centred: (1920 - 760) / 2 = 580 and (1080 - 520) / 2 = 280. The handle area
    // reaches 12 units past the track on both sides, 828 - 12 = 816 and 338 + 24 = 362. With the
    // volume at 0.8 the knob's centre is at 816 + 289.6 = 1105.6, so its left edge is at 1088.6.
    for (const auto& expected : rects) {
        SCOPED_TRACE(expected.path);
        ExpectRect(TestSupport::ViewTestScene::WorldRect(s.At(expected.path)), expected.rect);
    }
    // The handle is the track's 34 × 34 knob, at the stored 80 %.
    ExpectRect(TestSupport::ViewTestScene::WorldRect(
                   s.At(Under("SoundVolume/SoundVolumeSlider/Handle Slide Area/Handle"))),
               {816 + 0.8f * 362 - 17, 551, 34, 34});

    const Engine::Color text{1, 0.92f, 0.82f, 1};
    const Engine::Color secondary{0.82f, 0.7f, 0.58f, 1};
    const struct {
        std::string path;
        std::string text;
        float size;
        Engine::TextAnchor alignment;
        Engine::Color color;
        std::string font;
    } texts[] = {
        {Under("Title"), "游戏设置", 42, Engine::TextAnchor::MiddleCenter, text, "dialogue_heavy"},
        {Under("Subtitle"), "调整后会自动保存，并在剧情场景中生效", 22, Engine::TextAnchor::MiddleCenter,
         secondary, "dialogue_regular"},
        {Under("SoundVolume/SoundVolumeLabel"), "声音音量", 28, Engine::TextAnchor::MiddleLeft, text,
         "dialogue_bold"},
        {Under("SoundVolume/SoundVolumeValue"), "80%", 24, Engine::TextAnchor::MiddleRight, secondary,
         "dialogue_regular"},
        {Under("SfxVolume/SfxVolumeLabel"), "音效音量", 28, Engine::TextAnchor::MiddleLeft, text,
         "dialogue_bold"},
        {Under("SfxVolume/SfxVolumeValue"), "80%", 24, Engine::TextAnchor::MiddleRight, secondary,
         "dialogue_regular"},
        {Under("CloseButton/CloseButtonText"),
         "关闭",
         26,
         Engine::TextAnchor::MiddleCenter,
         {1, 1, 1, 1},
         "dialogue_bold"},
    };
    for (const auto& expected : texts) {
        SCOPED_TRACE(expected.path);
        const auto* label = s.At(expected.path).GetComponent<Engine::Text>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, expected.text);
        EXPECT_EQ(label->fontSize, expected.size);
        EXPECT_EQ(label->alignment, expected.alignment);
        ExpectColor(label->color, expected.color);
        ASSERT_NE(label->font, nullptr);
        EXPECT_EQ(label->font->resourcePath, "Galgame/Fonts/" + expected.font);
        // The weight comes from the role's font file, never from a synthetic style.
        EXPECT_EQ(label->fontStyle, Engine::FontStyle::Normal);
        EXPECT_FLOAT_EQ(label->lineSpacing, 1.1f);
        // Labels must not catch the pointer, or they would take presses meant for what lies
        // beneath them.
        EXPECT_FALSE(label->raycastTarget);
        EXPECT_EQ(label->horizontalOverflow, Engine::HorizontalWrapMode::Wrap);
        EXPECT_EQ(label->verticalOverflow, Engine::VerticalWrapMode::Overflow);
    }

    Engine::Node& card = s.At(Card);
    ExpectColor(card.GetComponent<Engine::Image>()->color, cover.panelColor);
    const auto* outline = card.GetComponent<Engine::Outline>();
    ASSERT_NE(outline, nullptr);
    ExpectColor(outline->effectColor, cover.borderColor);
    EXPECT_EQ(outline->effectDistance, Engine::Vector2(2, -2));

    const auto* slider = s.At(Under("SoundVolume/SoundVolumeSlider")).GetComponent<Engine::Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(cover.soundVolumeSlider.Get(), slider);
    EXPECT_EQ(slider->fillRect.Get(), &s.At(Under("SoundVolume/SoundVolumeSlider/Fill Area/Fill")));
    Engine::Node& handle = s.At(Under("SoundVolume/SoundVolumeSlider/Handle Slide Area/Handle"));
    EXPECT_EQ(slider->handleRect.Get(), &handle);
    // The handle is the slider's target graphic, so the states of the slider tint the knob and not
    // the track.
    EXPECT_EQ(slider->TargetGraphic(), handle.GetComponent<Engine::Image>());
    EXPECT_FALSE(slider->wholeNumbers);
    EXPECT_EQ(slider->direction, Engine::SliderDirection::LeftToRight);
    ExpectColor(handle.GetComponent<Engine::Image>()->color, {1, 0.9f, 0.76f, 1});
    const auto* fill =
        s.At(Under("SoundVolume/SoundVolumeSlider/Fill Area/Fill")).GetComponent<Engine::Image>();
    ExpectColor(fill->color, cover.borderColor);
    EXPECT_FALSE(fill->raycastTarget);
    ExpectColor(s.At(Under("SoundVolume/SoundVolumeSlider/Background")).GetComponent<Engine::Image>()->color,
                {0.36f, 0.28f, 0.24f, 1});

    Engine::Node& close = s.At(Under("CloseButton"));
    const auto* closeImage = close.GetComponent<Engine::Image>();
    const auto* closeButton = close.GetComponent<Engine::Button>();
    ExpectColor(closeImage->color, {0.62f, 0.39f, 0.28f, 0.96f});
    EXPECT_EQ(closeButton->TargetGraphic(), closeImage);
    EXPECT_EQ(closeButton->transition, Engine::SelectableTransition::ColorTint);
    ExpectColor(closeButton->colors.normalColor, closeImage->color);
    ExpectColor(closeButton->colors.highlightedColor, {0.75f, 0.5f, 0.35f, 1});
    ExpectColor(closeButton->colors.pressedColor, {0.45f, 0.26f, 0.18f, 1});
    ExpectColor(closeButton->colors.selectedColor, {0.75f, 0.5f, 0.35f, 1});
    EXPECT_TRUE(s.View().Warnings().empty());
}

TEST_F(CoverControllerSettingsTest,
       ShowsTheStoredVolumesAndRefreshesThemOnOpeningWithoutRaisingSliderEvents) {
    s.Settings().SetFloat(DataManager::SoundVolumeKey, 0.35f);
    s.Settings().SetFloat(DataManager::SfxVolumeKey, 0.6f);
    CoverController& cover = s.AddCover();
    EXPECT_FLOAT_EQ(cover.soundVolumeSlider->Value(), 0.35f);
    EXPECT_FLOAT_EQ(cover.sfxVolumeSlider->Value(), 0.6f);
    EXPECT_EQ(cover.soundVolumeValueText->text, "35%");
    EXPECT_EQ(cover.sfxVolumeValueText->text, "60%");

    int sliderEvents = 0;
    cover.soundVolumeSlider->onValueChanged.AddListener([&](float) { ++sliderEvents; });
    cover.sfxVolumeSlider->onValueChanged.AddListener([&](float) { ++sliderEvents; });
    // Changed elsewhere (the story scene's own settings) while the card is closed.
    DataManager::Instance().SetSoundVolume(0.125f);
    DataManager::Instance().SetSfxVolume(1);

    cover.OpenSettings();
    EXPECT_TRUE(cover.settingsPanel->ActiveSelf());
    EXPECT_FLOAT_EQ(cover.soundVolumeSlider->Value(), 0.125f);
    EXPECT_FLOAT_EQ(cover.sfxVolumeSlider->Value(), 1);
    // 12.5 lies halfway and goes to the even 12.
    EXPECT_EQ(cover.soundVolumeValueText->text, "12%");
    EXPECT_EQ(cover.sfxVolumeValueText->text, "100%");
    // Had the refresh raised events, opening the card would write the volumes back to the store as
    // if the player had moved the sliders.
    EXPECT_EQ(sliderEvents, 0);
}

TEST_F(CoverControllerSettingsTest, MovingASliderStoresTheVolumeAtOnceAndTheStorySceneStartsWithIt) {
    CoverController& cover = s.AddCover();
    cover.OpenSettings();
    Press(PointAlong(s.At(Under("SoundVolume/SoundVolumeSlider/Handle Slide Area")), 0.25f));
    // Pressed on the track and dragged past its left end: the slider stops at 0.
    auto& events = s.View().Events();
    const Engine::Node& sfxArea = s.At(Under("SfxVolume/SfxVolumeSlider/Handle Slide Area"));
    events.PointerDown(PointAlong(sfxArea, 0.1f));
    // The point lies 0.3 of the area's width left of its start, which asks for a negative value;
    // the slider limits it to 0.
    events.PointerMove(PointAlong(sfxArea, -0.3f));
    events.PointerUp(PointAlong(sfxArea, -0.3f));

    EXPECT_NEAR(DataManager::Instance().SoundVolume(), 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(DataManager::Instance().SfxVolume(), 0);
    EXPECT_EQ(cover.soundVolumeValueText->text, "25%");
    EXPECT_EQ(cover.sfxVolumeValueText->text, "0%");
    EXPECT_NEAR(s.StoredFloat(DataManager::SoundVolumeKey), 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(s.StoredFloat(DataManager::SfxVolumeKey), 0);

    // Dragging on: every move is stored.
    const Engine::Node& soundArea = s.At(Under("SoundVolume/SoundVolumeSlider/Handle Slide Area"));
    events.PointerDown(PointAlong(soundArea, 0.5f));
    events.PointerMove(PointAlong(soundArea, 0.75f));
    // Read while the pointer is still down: the store has to follow the move and not wait for the
    // release.
    EXPECT_NEAR(s.StoredFloat(DataManager::SoundVolumeKey), 0.75f, 1e-5f);
    events.PointerUp(PointAlong(soundArea, 0.75f));
    EXPECT_EQ(cover.soundVolumeValueText->text, "75%");

    cover.StartGame();
    s.View().Step();
    ASSERT_EQ(s.Scenes().ActiveSceneName(), CoverScene::StorySceneName);
    EXPECT_NEAR(DataManager::Instance().SoundVolume(), 0.75f, 1e-5f);
    EXPECT_FLOAT_EQ(DataManager::Instance().SfxVolume(), 0);
}

TEST_F(CoverControllerSettingsTest, TheDimmedAreaAndTheCloseButtonCloseTheCardAClickOnTheCardDoesNot) {
    CoverController& cover = s.AddCover();
    Engine::Node& panel = s.At("SettingsPanel");

    cover.OpenSettings();
    // The card spans x 580 to 1340 and y 280 to 800. This point is left of the volume rows, which
    // start at 660, and below the close button, which starts at 322. It counts as a press on the
    // card, which must not reach the closing button behind it.
    Press({600, 300});  // inside the card, away from its controls
    EXPECT_TRUE(panel.ActiveSelf());
    // The point falls in SoundVolumeLabel, x 660 to 810 and y 541 to 595. The label lets the press
    // through, and the card beneath has to stop it.
    Press({760, 580});  // on the card's title text, which takes no clicks itself
    EXPECT_TRUE(panel.ActiveSelf());
    Press({100, 100});
    EXPECT_FALSE(panel.ActiveSelf());

    cover.OpenSettings();
    s.View().Click(s.At(Under("CloseButton")));
    EXPECT_FALSE(panel.ActiveSelf());

    cover.OpenSettings();
    cover.OpenMainMenu();
    EXPECT_FALSE(panel.ActiveSelf());
    // Still one listener each after all the openings: the card is built once.
    EXPECT_EQ(panel.GetComponent<Engine::Button>()->onClick.ListenerCount(), 1u);
    EXPECT_EQ(cover.soundVolumeSlider->onValueChanged.ListenerCount(), 1u);
}

TEST(CoverControllerVolumeLabelTest, ShowsWholePercentagesRoundedInSinglePrecisionHalvesToEven) {
    TestSupport::ViewTestScene scene;
    auto* label = Engine::Node::Create("Label", scene.Canvas())->AddComponent<Engine::Text>();
    const struct {
        float value;
        const char* shown;
    } cases[] = {
        {0.8f, "80%"},
        {1.3f, "100%"},
        {-0.2f, "0%"},
        {0, "0%"},
        {1, "100%"},
        {0.125f, "12%"},
        {0.375f, "38%"},
        {0.625f, "62%"},
        // In double precision these would be 80.50000072 and 1.49999997 and show 81 and 1.
        {0.805f, "80%"},
        {0.015f, "2%"},
    };
    // As a float, 0.805f times 100 comes to exactly 80.5 and 0.015f times 100 to exactly 1.5, so
    // both are ties and go to the even 80 and 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        CoverController::RefreshVolumeLabel(label, c.value);
        EXPECT_EQ(label->text, c.shown);
    }
    CoverController::RefreshVolumeLabel(nullptr, 0.5f);  // no label: nothing to do
}

TEST(CoverControllerWithoutCanvasTest, WarnsAndBuildsNoCardShowingTheLoadHintInstead) {
    CoverScene s;
    // The canvas has to be gone before AddCover, because the card is built there; Destroy needs
    // the FlushDestroyed after it to take full effect.
    Engine::Destroy(s.View().Canvas());
    s.View().World().FlushDestroyed();
    Engine::Node* hint = Engine::Node::Create("LoadHint");
    hint->SetActive(false);

    CoverController& cover = s.AddCover();
    cover.loadHintPanel = hint;
    EXPECT_EQ(s.View().Warnings(),
              std::vector<std::string>{"CoverController cannot create settings UI without a Canvas."});
    EXPECT_EQ(cover.settingsPanel.Get(), nullptr);

    cover.OpenSettings();
    EXPECT_EQ(cover.settingsPanel.Get(), nullptr);
    // OpenSettings tries to build the missing card again, which adds a second warning; without a
    // canvas it must still return without touching the null panel.
    EXPECT_EQ(s.View().Warnings().size(), 2u);

    cover.OpenLoadPanel();
    EXPECT_TRUE(hint->ActiveSelf());
    EXPECT_EQ(cover.coverLoadView.Get(), nullptr);
    cover.OpenMainMenu();
    EXPECT_FALSE(hint->ActiveSelf());
}

TEST_F(CoverControllerSettingsTest, ACardOfTheScenesOwnIsUsedAndItsSlidersStoreTheVolumes) {
    s.Settings().SetFloat(DataManager::SfxVolumeKey, 0.4f);
    // A plain box with one slider stands for a card laid out in the scene. It has no sound slider
    // and no close button, so the controller must cope with those fields unset.
    Engine::Node* card = TestSupport::UiTestScene::Box("OwnSettings", s.View().Canvas(), {0, 0, 1920, 1080});
    card->SetActive(false);
    auto* slider = TestSupport::UiTestScene::Box("EffectsSlider", card, {100, 100, 400, 40})
                       ->AddComponent<Engine::Slider>();
    // The image gives the pointer something to hit, as the slider is given neither a handle nor a
    // fill.
    TestSupport::UiTestScene::ImageBox("Track", &slider->GetNode(), {0, 0, 400, 40});
    auto* value = TestSupport::UiTestScene::Box("EffectsValue", card, {600, 100, 100, 40})
                      ->AddComponent<Engine::Text>();

    CoverController* cover = nullptr;
    {
        // The batch holds back the new cover's start-up until the block ends. The three fields
        // must be set by then, or the cover would find no card and build its own.
        Engine::LifecycleBatch batch(s.View().World());
        cover = Engine::Node::Create("Cover")->AddComponent<CoverController>();
        cover->settingsPanel = card;
        cover->sfxVolumeSlider = slider;
        cover->sfxVolumeValueText = value;
    }
    EXPECT_EQ(s.View().Canvas()->Find("SettingsPanel"), nullptr);
    EXPECT_EQ(value->text, "40%");

    cover->OpenSettings();
    EXPECT_TRUE(card->ActiveSelf());
    // The slider runs from x 100 to 500, so the press gives (200 - 100) / 400 = 0.25.
    Press({200, 120});  // a quarter of the way along the slider
    EXPECT_NEAR(s.StoredFloat(DataManager::SfxVolumeKey), 0.25f, 1e-5f);
    EXPECT_EQ(value->text, "25%");
    EXPECT_EQ(slider->onValueChanged.ListenerCount(), 1u);
    cover->CloseSettings();
    EXPECT_FALSE(card->ActiveSelf());
}
