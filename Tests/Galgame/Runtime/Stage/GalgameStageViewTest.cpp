/*
 * Drives a stage view inside a small UI scene and checks the nodes, sprites, colours and log lines
 * it leaves behind. The fixture writes pictures into a temporary resource store, builds the
 * stage's nodes and wires them to the view, but leaves Initialize to each test so that settings
 * can be changed first. Show, hide and focus calls then act on those nodes, and fades advance only
 * as the world is stepped frame by frame. One full-screen overlay serves both the background fades
 * and the ending card, so starting the card ends a running fade.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Shadow.h"
#include "Galgame/Runtime/Core/GalgameRuntimeState.h"
#include "Galgame/Runtime/Stage/GalgameStageView.h"
#include "Galgame/Runtime/UI/GalgameFontUtility.h"
#include "Support/MediaFiles.h"
#include "Support/TempFolder.h"
#include "Support/UiTestScene.h"

using namespace GalgameFramework;
using Engine::Color;
using Engine::Vector2;

namespace {

// The step used throughout. Time tolerances below are multiples of it, because a change can only
// be seen on a frame boundary.
constexpr double Frame = 1.0 / 60.0;
constexpr Color White{1, 1, 1, 1};
// Black with alpha 0, so a comparison with it checks the colour channels as well as the
// invisibility.
constexpr Color Transparent{0, 0, 0, 0};

// Rebuilds the view's full warning text, so tests compare it word for word. The path carries no
// file extension, just as sprites are looked up.
std::string MissingSprite(const std::string& path) {
    return "Missing galgame sprite Resources/" + path + ". Put a Sprite there or update the script key.";
}

// A story screen's stage: the view on "Stage" under the canvas, with a background, a CG and a character
// layer of the scene's own, and a button-sized image in front of the stage where the dialogue box would be.
class GalgameStageViewTest : public ::testing::Test {
protected:
    GalgameStageViewTest() {
        // Only these pictures exist in the store; tests that need a missing one use another key,
        // such as "beach" or "sunset".
        for (const char* file :
             {"Galgame/Backgrounds/classroom.png", "Galgame/Backgrounds/library.png",
              "Galgame/CG/rooftop.png", "Galgame/Characters/ruoxi_neutral.png",
              "Galgame/Characters/classmate_girl.png", "Galgame/Characters/yihe_talk.png"}) {
            resources.Write(file, TestSupport::PngBytes(400, 800));
        }
        // The contents are only a placeholder word: the tests look at which path a label's font
        // came from, not at its letters.
        for (const char* font : {"Galgame/Fonts/dialogue_bold.ttf", "Galgame/Fonts/dialogue_heavy.ttf"}) {
            resources.Write(font, "font");
        }
        // The font cache is not part of the fixture and outlives a single test. It is emptied
        // before and after each one, so that a font from another test's temporary folder is not
        // handed out here.
        GalgameFontUtility::ForgetCachedFontsForTests();
        Engine::Node* stage = Engine::Node::Create("Stage", scene.canvas);
        stage->Transform().Stretch();
        background = Engine::Node::Create("Background", stage)->AddComponent<Engine::Image>();
        background->GetNode().Transform().Stretch();
        cg = Engine::Node::Create("CG", stage)->AddComponent<Engine::Image>();
        cg->GetNode().Transform().Stretch();
        layer = Engine::Node::Create("Characters", stage);
        layer->Transform().Stretch();
        // Created after the stage, so it is a later sibling and lies in front of it. With the
        // stage it makes two children of the canvas, a number that later checks count from.
        dialogueBox = TestSupport::UiTestScene::ImageBox("DialogueBox", scene.canvas, {0, 0, 1920, 300});
        view = stage->AddComponent<GalgameStageView>();
        // The view gets its scene nodes through these fields. Tests for missing nodes set them
        // back to null before calling Initialize.
        view->backgroundImage = background;
        view->cgImage = cg;
        view->characterLayer = layer;
        scene.world.Step(Frame);
    }

    ~GalgameStageViewTest() override { GalgameFontUtility::ForgetCachedFontsForTests(); }

    // Can be called several times in one test: tests change the configuration and call it again to
    // apply the change. Passing false hands over no presentation config, which switches the view
    // to its own fallback box.
    void Initialize(bool withPresentation = true) {
        view->Initialize(config, withPresentation ? presentation : nullptr);
    }

    // Reads the view's field anew on each call, so after the field is cleared and the view set up
    // again this gives the overlay that was found.
    Engine::Image* Overlay() const { return view->fadeOverlayImage.Get(); }

    // Steps whole frames until `done` holds and gives the time that took; -1 when it never did within
    // `limit` seconds.
    double SecondsUntil(const std::function<bool()>& done, double limit = 6) {
        const double start = scene.world.GetClock().Time();
        // The condition is tested before the first step, so one that already holds gives 0. It
        // runs once per frame, which lets tests put assertions or bookkeeping in it. The -1 of a
        // timeout lies outside the time ranges that callers check.
        while (!done()) {
            if (scene.world.GetClock().Time() - start > limit) return -1;
            scene.world.Step(Frame);
        }
        return scene.world.GetClock().Time() - start;
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) scene.world.Step(Frame);
    }

    // Loads through the same store as the view. Comparing the result with an image's sprite works
    // because the store gives equal pointers for the same path.
    Engine::SpritePtr Picture(const std::string& path) const { return store.LoadSprite(path); }

    // Declaration order matters: the store needs the folder and the scope needs the store. The
    // scene comes later, so it is destroyed while the store is still the current one.
    TestSupport::TempFolder resources;
    Engine::ResourceStore store{{resources.Path()}};
    Engine::ScopedCurrent<Engine::ResourceStore> scope{store};
    Engine::LogCapture log;
    TestSupport::UiTestScene scene;
    std::shared_ptr<GalgameConfig> config = GalgameConfig::CreateRuntimeDefault();
    std::shared_ptr<GalgameCharacterPresentationConfig> presentation =
        std::make_shared<GalgameCharacterPresentationConfig>(
            GalgameCharacterPresentationConfig::CreateDefault());
    // Borrowed pointers to parts of the scene, filled in by the constructor. The scene owns the
    // nodes behind them.
    Engine::Image* background = nullptr;
    Engine::Image* cg = nullptr;
    Engine::Node* layer = nullptr;
    Engine::Image* dialogueBox = nullptr;
    GalgameStageView* view = nullptr;
};

}  // namespace

// ---- Set-up

TEST_F(GalgameStageViewTest, InitializeMakesOneHiddenBlackOverlayOverEverything) {
    // Switched on first, so that finding it off afterwards proves Initialize hides it.
    cg->GetNode().SetActive(true);
    Initialize();
    Engine::Image* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    Engine::Node& node = overlay->GetNode();
    EXPECT_EQ(node.Name(), "SceneFade");
    EXPECT_EQ(node.Parent(), scene.canvas);
    // The last sibling is drawn on top, over the dialogue box too.
    EXPECT_EQ(node.GetSiblingIndex(), static_cast<int>(scene.canvas->ChildCount()) - 1);
    // Anchors from 0 to 1 with zero offsets make the overlay cover its parent at whatever size
    // that has.
    EXPECT_EQ(node.Transform().AnchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(node.Transform().AnchorMax(), (Vector2{1, 1}));
    EXPECT_EQ(node.Transform().OffsetMin(), (Vector2{0, 0}));
    EXPECT_EQ(node.Transform().OffsetMax(), (Vector2{0, 0}));
    EXPECT_EQ(overlay->color, (Color{0, 0, 0, 0}));
    EXPECT_FALSE(overlay->raycastTarget);
    EXPECT_FALSE(node.ActiveSelf());
    EXPECT_FALSE(cg->GetNode().ActiveSelf());

    // A view set up again, or a new one in the same scene, finds the overlay by name.
    view->fadeOverlayImage = nullptr;
    Initialize();
    EXPECT_EQ(Overlay(), overlay);
    // Stage, DialogueBox and SceneFade. A second overlay would make it four.
    EXPECT_EQ(scene.canvas->ChildCount(), 3u);
}

TEST_F(GalgameStageViewTest, AViewOnARootNodeKeepsItsOverlayAsItsOwnChild) {
    // Made without a parent, so there is no node above the view that could hold the overlay.
    auto* rootView = Engine::Node::Create("RootStage")->AddComponent<GalgameStageView>();
    rootView->Initialize(config, presentation);
    ASSERT_TRUE(rootView->fadeOverlayImage);
    EXPECT_EQ(rootView->fadeOverlayImage->GetNode().Parent(), &rootView->GetNode());
}

// ---- Background

TEST_F(GalgameStageViewTest, ABackgroundCrossFadesThroughBlackInTwoHalves) {
    Initialize();
    Engine::EventSystem events(&scene.world);
    // The middle of the dialogue box, which spans 1920 by 300 from the corner.
    const Vector2 onTheBox{960, 150};
    ASSERT_EQ(events.Raycast(onTheBox), dialogueBox);

    view->ShowBackground("classroom");
    Engine::Image* overlay = Overlay();
    EXPECT_TRUE(overlay->GetNode().ActiveSelf());
    EXPECT_EQ(events.Raycast(onTheBox), overlay);  // presses are caught while it fades
    EXPECT_TRUE(view->IsBackgroundFading());
    // The call only starts the fade; the picture waits until the screen is black.
    EXPECT_EQ(background->sprite, nullptr);

    float lastAlpha = overlay->color.a;
    // The sprite is tested first, so `lastAlpha` keeps the value from the last frame before the
    // picture changed. That is the value expected to be 1 below.
    const double midpoint = SecondsUntil([&] {
        if (background->sprite != nullptr) return true;
        EXPECT_GE(overlay->color.a, lastAlpha);  // only rises before the picture changes
        lastAlpha = overlay->color.a;
        return false;
    });
    // Half of the 0.45 s fade, give or take one frame.
    EXPECT_NEAR(midpoint, 0.225, Frame * 1.01);
    EXPECT_EQ(background->sprite, Picture("Galgame/Backgrounds/classroom"));
    EXPECT_EQ(background->color, White);
    EXPECT_EQ(lastAlpha, 1);  // fully black when the picture changed
    // The clearing may already have begun in the frame that changes the picture. One frame is
    // about 0.074 of a 0.225 s half, so 0.9 leaves room for one frame of even clearing.
    EXPECT_GT(overlay->color.a, 0.9f);

    const double end = SecondsUntil([&] { return !overlay->GetNode().ActiveSelf(); });
    EXPECT_NEAR(midpoint + end, 0.45, Frame * 1.51);
    EXPECT_EQ(overlay->color.a, 0);
    EXPECT_FALSE(overlay->raycastTarget);
    EXPECT_FALSE(view->IsBackgroundFading());
    EXPECT_EQ(events.Raycast(onTheBox), dialogueBox);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(GalgameStageViewTest, WithTheSwitchStageChangesDuringTheDarkeningWaitForBlack) {
    for (bool hold : {false, true}) {
        SCOPED_TRACE(hold ? "held" : "at once");
        // Each round needs its own picture. With the same key the second wait for the sprite would
        // end at once, before any darkening.
        const std::string key = hold ? "library" : "classroom";
        config->holdStageChangesWhileDarkening = hold;
        Initialize();
        view->ShowCharacter("ruoxi", "ruoxi_neutral", "left");
        Step(1);
        view->ShowBackground(key);
        // Three frames are 0.05 s, well inside the 0.225 s of darkening.
        Step(3);
        view->ShowCg("rooftop");
        view->HideCharacter("ruoxi");
        view->ShowCharacter("classmate_girl", "classmate_girl", "center");
        view->FocusCharacter("classmate_girl");
        Engine::Node* ruoxi = layer->Find("ruoxi");
        EXPECT_EQ(cg->GetNode().ActiveSelf(), !hold);
        EXPECT_EQ(ruoxi->ActiveSelf(), hold) << "the one leaving stays until the screen is black";
        // The four are the CG, the character leaving, the one arriving and the focus. Ruoxi was
        // shown before the fade began and the background belongs to the fade itself, so neither is
        // counted.
        EXPECT_EQ(view->HeldChangeCount(), hold ? 4u : 0u);

        // At black the background and every held change land together, in their order.
        SecondsUntil([&] { return background->sprite == Picture("Galgame/Backgrounds/" + key); });
        EXPECT_GT(Overlay()->color.a, 0.9f);
        EXPECT_TRUE(cg->GetNode().ActiveSelf());
        EXPECT_EQ(cg->sprite, Picture("Galgame/CG/rooftop"));
        // Held changes must keep their order: the focus on classmate_girl makes sense only once
        // that character has been shown.
        EXPECT_FALSE(ruoxi->ActiveSelf());
        EXPECT_TRUE(layer->Find("classmate_girl")->ActiveSelf());
        EXPECT_EQ(view->HeldChangeCount(), 0u);

        // While the new picture fades in, changes are made at once.
        view->HideCg();
        // Holding ends at black. This also leaves the CG hidden for the next round, whose first
        // check looks at whether it is on.
        EXPECT_FALSE(cg->GetNode().ActiveSelf());
        SecondsUntil([&] { return !view->IsBackgroundFading(); });
        view->ClearCharacters();
    }
}

TEST_F(GalgameStageViewTest, HeldChangesAreMadeWhenTheFadeEndsWithTheStage) {
    config->holdStageChangesWhileDarkening = true;
    Initialize();
    view->ShowBackground("library");
    view->ShowCg("rooftop");
    // Only the CG is counted; the background change is part of the fade.
    ASSERT_EQ(view->HeldChangeCount(), 1u);
    // Switching the node off ends the fade in mid-darkening. The held CG must then be applied, or
    // the stage would lose a change the story has already made.
    view->GetNode().SetActive(false);
    EXPECT_EQ(view->HeldChangeCount(), 0u);
    EXPECT_EQ(cg->sprite, Picture("Galgame/CG/rooftop"));
}

TEST_F(GalgameStageViewTest, FadeLengthsDecideHowTheBackgroundChanges) {
    Initialize();
    // A length of 0 skips the overlay entirely and changes the picture inside the call.
    view->sceneFadeDuration = 0;
    view->ShowBackground("classroom");
    EXPECT_EQ(background->sprite, Picture("Galgame/Backgrounds/classroom"));
    EXPECT_FALSE(view->IsBackgroundFading());
    EXPECT_FALSE(Overlay()->GetNode().ActiveSelf());

    // 0.01 s gives two halves of 0.01 s each, not of 0.005 s: each half still takes its own frame.
    view->sceneFadeDuration = 0.01f;
    view->ShowBackground("library");
    EXPECT_EQ(Overlay()->color.a, 1);  // one frame's time is already more than a half
    EXPECT_EQ(background->sprite, Picture("Galgame/Backgrounds/classroom"));
    // The call itself already reached black. This step changes the picture with the overlay still
    // up, and the next one takes the overlay away.
    Step(1);
    EXPECT_EQ(background->sprite, Picture("Galgame/Backgrounds/library"));
    EXPECT_TRUE(Overlay()->GetNode().ActiveSelf());
    Step(1);
    EXPECT_FALSE(Overlay()->GetNode().ActiveSelf());
}

TEST_F(GalgameStageViewTest, ABlankKeyShowsTheDarkPlateAtOnceWithoutStoppingAFade) {
    Initialize();
    // A zero length puts the first picture up without a fade; the usual length is restored
    // afterwards, so a fade started by a blank key would be noticed.
    view->sceneFadeDuration = 0;
    view->ShowBackground("classroom");
    view->sceneFadeDuration = 0.45f;
    // The ideographic space U+3000 counts as blank too, as it is easily typed in Chinese text.
    for (const char* blank : {"", "  ", "\u3000"}) {
        view->ShowBackground(blank);
        EXPECT_EQ(background->sprite, nullptr);
        EXPECT_EQ(background->color, GalgameStageView::EmptyBackgroundColor);
        EXPECT_FALSE(Overlay()->GetNode().ActiveSelf());
    }
    // A blank key is a request for no picture, not a missing one, so there is no warning.
    EXPECT_TRUE(log.Entries().empty());

    view->ShowBackground("library");
    Step(3);
    view->ShowBackground("");
    EXPECT_EQ(background->color, GalgameStageView::EmptyBackgroundColor);
    EXPECT_TRUE(view->IsBackgroundFading());
    // 3 + 12 frames are 0.25 s, just past the 0.225 s midpoint. The running fade has set its own
    // picture by then, over the plate that the blank key put there.
    Step(12);
    EXPECT_EQ(background->sprite, Picture("Galgame/Backgrounds/library"));  // the fade's own picture
}

TEST_F(GalgameStageViewTest, AMissingBackgroundWarnsStillFadesAndRevealsTheDarkPlate) {
    Initialize();
    view->sceneFadeDuration = 0;
    view->ShowBackground("classroom");
    view->sceneFadeDuration = 0.45f;
    view->ShowBackground("beach");
    // The lookup, and with it the warning, happens in the call and not at the midpoint. The old
    // picture stays until the screen is black.
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning),
              std::vector<std::string>{MissingSprite("Galgame/Backgrounds/beach")});
    EXPECT_TRUE(view->IsBackgroundFading());
    EXPECT_EQ(background->sprite, Picture("Galgame/Backgrounds/classroom"));
    SecondsUntil([&] { return !view->IsBackgroundFading(); });
    EXPECT_EQ(background->sprite, nullptr);
    EXPECT_EQ(background->color, GalgameStageView::EmptyBackgroundColor);
}

TEST_F(GalgameStageViewTest, ASecondBackgroundAbandonsTheFirstFadeWhereItStands) {
    Initialize();
    view->ShowBackground("classroom");
    // Six frames are 0.1 s, short of the midpoint, so the classroom has not been shown yet.
    Step(6);
    const float firstAlpha = Overlay()->color.a;
    view->ShowBackground("library");
    EXPECT_LT(Overlay()->color.a, firstAlpha);  // from a transparent overlay again
    bool classroomShown = false;
    // The condition doubles as a recorder: it notes on each frame whether the abandoned picture
    // turned up, which a look at the end alone would miss.
    SecondsUntil([&] {
        classroomShown = classroomShown || background->sprite == Picture("Galgame/Backgrounds/classroom");
        return !view->IsBackgroundFading();
    });
    EXPECT_FALSE(classroomShown);
    EXPECT_EQ(background->sprite, Picture("Galgame/Backgrounds/library"));
    EXPECT_FALSE(Overlay()->GetNode().ActiveSelf());
}

TEST_F(GalgameStageViewTest, AStageThatCannotRunRoutinesStillChangesItsBackground) {
    Initialize();
    // A disabled view cannot run the fade over several frames, so the picture has to change within
    // the call or it would be lost.
    view->SetEnabled(false);
    view->ShowBackground("classroom");
    EXPECT_EQ(background->sprite, Picture("Galgame/Backgrounds/classroom"));
}

// ---- CG

TEST_F(GalgameStageViewTest, ACgShowsExactlyWhenItsPictureIsThere) {
    Initialize();
    // This file lies one folder above Galgame/CG, exactly where "../secret" would lead. The
    // refusal below is therefore about the path, not about an absent file.
    resources.Write("Galgame/secret.png", TestSupport::PngBytes(10, 10));
    view->ShowCg("rooftop");
    EXPECT_TRUE(cg->GetNode().ActiveSelf());
    EXPECT_EQ(cg->sprite, Picture("Galgame/CG/rooftop"));
    EXPECT_EQ(cg->color, White);

    struct Case {
        const char* key;
        const char* warning;  // nullptr: silent
    };
    for (Case c : {Case{"", nullptr}, Case{" ", nullptr}, Case{"sunset", "Galgame/CG/sunset"},
                   // a key from a save file must not reach outside the resource folders
                   Case{"../secret", "Galgame/CG/../secret"}}) {
        SCOPED_TRACE(c.key);
        log.Clear();
        // Puts a visible picture up before each case, so the checks show that the bad key removed
        // it.
        view->ShowCg("rooftop");
        view->ShowCg(c.key);
        EXPECT_FALSE(cg->GetNode().ActiveSelf());
        EXPECT_EQ(cg->sprite, nullptr);
        EXPECT_EQ(cg->color, Transparent);
        const auto expected =
            c.warning ? std::vector<std::string>{MissingSprite(c.warning)} : std::vector<std::string>{};
        EXPECT_EQ(log.Messages(Engine::LogLevel::Warning), expected);
    }

    view->ShowCg("rooftop");
    view->HideCg();
    EXPECT_FALSE(cg->GetNode().ActiveSelf());
    EXPECT_EQ(cg->sprite, nullptr);
}

// ---- Characters

TEST_F(GalgameStageViewTest, ACharacterHangsFromTheLayersBottomCentreAtItsStagePosition) {
    Initialize();
    // Upper case on purpose: position names match without regard to case, so this lands at the
    // "left" place.
    view->ShowCharacter("ruoxi", "ruoxi_neutral", "LEFT");
    Engine::Image* ruoxi = view->CharacterImage("ruoxi");
    ASSERT_NE(ruoxi, nullptr);
    Engine::Node& node = ruoxi->GetNode();
    EXPECT_EQ(node.Name(), "ruoxi");
    EXPECT_EQ(node.Parent(), layer);
    EXPECT_TRUE(node.ActiveSelf());
    EXPECT_EQ(ruoxi->sprite, Picture("Galgame/Characters/ruoxi_neutral"));
    EXPECT_EQ(ruoxi->color, White);
    EXPECT_TRUE(ruoxi->preserveAspect);
    // Anchors and pivot are all at the bottom centre, so the anchored position is the offset of
    // the character's foot from the middle of the layer's lower edge.
    EXPECT_EQ(node.Transform().AnchorMin(), (Vector2{0.5f, 0}));
    EXPECT_EQ(node.Transform().AnchorMax(), (Vector2{0.5f, 0}));
    EXPECT_EQ(node.Transform().Pivot(), (Vector2{0.5f, 0}));
    EXPECT_EQ(node.Transform().SizeDelta(), (Vector2{728, 1260}));
    EXPECT_EQ(node.Transform().AnchoredPosition(), (Vector2{-360, -260}));
    // On a 1920 × 1080 layer: centred 360 to the left of the middle, its foot 260 below the bottom.
    EXPECT_EQ(node.Transform().WorldBounds().x, 960 - 360 - 364);
    EXPECT_EQ(node.Transform().WorldBounds().y, -260);

    // The same actor again reuses its image and moves it; a later character is drawn over it.
    view->ShowCharacter("classmate", "classmate_girl", "right");
    EXPECT_EQ(view->CharacterImage("classmate")->GetNode().GetSiblingIndex(), 1);
    view->ShowCharacter("ruoxi", "ruoxi_neutral", "somewhere");
    EXPECT_EQ(view->CharacterImage("ruoxi"), ruoxi);
    EXPECT_EQ(node.Transform().AnchoredPosition(), (Vector2{0, -260}));  // unknown position: "center"
    // Showing an actor again also brings it to the top: ruoxi was at index 0 and is now the second
    // of two.
    EXPECT_EQ(node.GetSiblingIndex(), 1);
    EXPECT_EQ(layer->ChildCount(), 2u);

    // Without a presentation config: the view's own centred fallback box.
    Initialize(false);
    view->centeredCharacterSize = {500, 900};
    view->centeredCharacterYOffset = -100;
    view->ShowCharacter("ruoxi", "ruoxi_neutral", "left");
    EXPECT_EQ(node.Transform().SizeDelta(), (Vector2{500, 900}));
    EXPECT_EQ(node.Transform().AnchoredPosition(), (Vector2{0, -100}));
}

TEST_F(GalgameStageViewTest, AMissingCharacterPictureHidesItsImage) {
    Initialize();
    view->ShowCharacter("ruoxi", "ruoxi_crying", "center");
    Engine::Image* ruoxi = view->CharacterImage("ruoxi");
    // The image is made even though its picture is missing, and is only switched off. That differs
    // from an actor kept off stage, for whom no image is made.
    ASSERT_NE(ruoxi, nullptr);
    EXPECT_FALSE(ruoxi->GetNode().ActiveSelf());
    EXPECT_EQ(ruoxi->color, Transparent);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning),
              std::vector<std::string>{MissingSprite("Galgame/Characters/ruoxi_crying")});
}

TEST_F(GalgameStageViewTest, ATinyStageLayoutStillGivesAOneUnitBox) {
    // Replaces the whole list of shared positions by one entry: x 12, y 34, width 0.5 and height
    // 0.25. Both sizes are raised to 1 while the position is kept.
    presentation->stagePositions = {GalgameStagePortraitLayout::Create("tiny", 12, 34, 0.5f, 0.25f)};
    Initialize();
    view->ShowCharacter("ruoxi", "ruoxi_neutral", "tiny");
    EXPECT_EQ(view->CharacterImage("ruoxi")->GetNode().Transform().SizeDelta(), (Vector2{1, 1}));
    EXPECT_EQ(view->CharacterImage("ruoxi")->GetNode().Transform().AnchoredPosition(), (Vector2{12, 34}));
}

TEST_F(GalgameStageViewTest, ActorsKeepTheirLetterCaseOnStageButShareTheirConfigEntry) {
    // The test relies on entry 1 of the default config being ruoxi's. Its own "left" takes
    // precedence over the shared one, which would give x -360.
    presentation->characters[1].stageLayouts = {
        GalgameStagePortraitLayout::Create("left", -500, 0, 600, 1000)};
    Initialize();
    view->ShowCharacter("ruoxi", "ruoxi_neutral", "left");
    view->ShowCharacter("RUOXI", "ruoxi_neutral", "left");
    Engine::Image* small = view->CharacterImage("ruoxi");
    Engine::Image* capital = view->CharacterImage("RUOXI");
    ASSERT_NE(small, nullptr);
    ASSERT_NE(capital, nullptr);
    // Two spellings make two images, yet both find the same entry: images are keyed by exact name
    // and config entries without regard to case.
    EXPECT_NE(small, capital);
    EXPECT_EQ(capital->GetNode().Name(), "RUOXI");
    for (Engine::Image* image : {small, capital}) {
        EXPECT_EQ(image->GetNode().Transform().AnchoredPosition(), (Vector2{-500, 0}));
        EXPECT_EQ(image->GetNode().Transform().SizeDelta(), (Vector2{600, 1000}));
    }
}

TEST_F(GalgameStageViewTest, AnActorKeptOffStageIsNeverDrawnThere) {
    // An image made while no config said otherwise is hidden once the config applies.
    Initialize(false);
    view->ShowCharacter("yihe", "yihe_talk", "center");
    ASSERT_TRUE(view->CharacterImage("yihe")->GetNode().ActiveSelf());

    // Brings the presentation config back, whose default entry keeps yihe off the stage.
    Initialize();
    view->ShowCharacter("yihe", "yihe_talk", "center");
    EXPECT_FALSE(view->CharacterImage("yihe")->GetNode().ActiveSelf());
    view->ShowCharacter("Yihe", "yihe_talk", "center");
    EXPECT_EQ(view->CharacterImage("Yihe"), nullptr);  // nothing is made for it

    view->ShowCharacter("ruoxi", "ruoxi_neutral", "left");
    // Switched on by hand, so the check proves that focusing hides it again. Ruoxi must stay,
    // because an actor who cannot appear may not clear the stage for itself.
    view->CharacterImage("yihe")->GetNode().SetActive(true);
    view->FocusCharacter("yihe");
    EXPECT_FALSE(view->CharacterImage("yihe")->GetNode().ActiveSelf());
    EXPECT_TRUE(view->CharacterImage("ruoxi")->GetNode().ActiveSelf());
}

TEST_F(GalgameStageViewTest, TheSpeakerIsLeftAloneOnStageAtItsFocusPositionOnTop) {
    // Relies on entry 2 of the default config being classmate's. Its focus place is moved to
    // "farright", whose x of 620 is expected below.
    presentation->characters[2].focusStagePosition = "farright";
    Initialize();
    view->ShowCharacter("ruoxi", "ruoxi_neutral", "left");
    view->ShowCharacter("classmate", "classmate_girl", "right");
    Engine::Image* ruoxi = view->CharacterImage("ruoxi");
    Engine::Image* classmate = view->CharacterImage("classmate");

    for (const char* nobody : {"", " ", "librarian"}) {  // narration, or a speaker never shown
        view->FocusCharacter(nobody);
        EXPECT_TRUE(ruoxi->GetNode().ActiveSelf()) << nobody;
        EXPECT_TRUE(classmate->GetNode().ActiveSelf()) << nobody;
    }

    view->FocusCharacter("ruoxi");
    EXPECT_TRUE(ruoxi->GetNode().ActiveSelf());
    EXPECT_FALSE(classmate->GetNode().ActiveSelf());
    // Ruoxi was shown at x -360 and moves to the centre, as its config entry is left at the
    // default focus place.
    EXPECT_EQ(ruoxi->GetNode().Transform().AnchoredPosition(), (Vector2{0, -260}));
    EXPECT_EQ(ruoxi->GetNode().GetSiblingIndex(), 1);

    view->FocusCharacter("classmate");
    EXPECT_FALSE(ruoxi->GetNode().ActiveSelf());
    // The previous focus had hidden classmate, so focusing also has to bring a hidden actor back.
    EXPECT_TRUE(classmate->GetNode().ActiveSelf());
    EXPECT_EQ(classmate->GetNode().Transform().AnchoredPosition(), (Vector2{620, -260}));
    EXPECT_EQ(classmate->GetNode().GetSiblingIndex(), 1);

    // An actor whose picture is missing does not take the stage.
    view->ShowCharacter("doctor", "no_such_picture", "center");
    view->FocusCharacter("doctor");
    EXPECT_TRUE(classmate->GetNode().ActiveSelf());
}

// With `keepOtherCharactersOnStage` the others stay where they stand, tinted; the speaker stays at its own
// place, untinted and on top. Off, the tint setting changes nothing.
TEST_F(GalgameStageViewTest, KeepingOtherCharactersOnStageLeavesThemInPlaceTinted) {
    const Engine::Color dim{0.5f, 0.5f, 0.55f, 1};
    // The first row sets a tint with keeping switched off, to show that the tint is then ignored.
    // The second keeps the others with white, which leaves their pictures unchanged.
    const struct {
        bool keep;
        Engine::Color tint;
        bool othersShown;
        Engine::Color othersColor;
    } cases[] = {
        {false, dim, false, Engine::Color::White},
        {true, Engine::Color::White, true, Engine::Color::White},
        {true, dim, true, dim},
    };
    for (const auto& c : cases) {
        config->keepOtherCharactersOnStage = c.keep;
        config->otherCharactersTint = c.tint;
        Initialize();
        // The images of the previous round are reused, so showing both again has to undo its tint
        // and hiding. Shown in this order, ruoxi ends up at index 0, so index 1 later proves that
        // the focus raised it.
        view->ShowCharacter("ruoxi", "ruoxi_neutral", "left");
        view->ShowCharacter("classmate", "classmate_girl", "right");
        Engine::Image* ruoxi = view->CharacterImage("ruoxi");
        Engine::Image* classmate = view->CharacterImage("classmate");
        // Read before the focus, since in the keeping mode the focus must not move the speaker.
        const Vector2 ruoxiPlace = ruoxi->GetNode().Transform().AnchoredPosition();

        view->FocusCharacter("ruoxi");
        EXPECT_TRUE(ruoxi->GetNode().ActiveSelf());
        EXPECT_EQ(ruoxi->color, Engine::Color::White);
        EXPECT_EQ(ruoxi->GetNode().GetSiblingIndex(), 1);
        EXPECT_EQ(classmate->GetNode().ActiveSelf(), c.othersShown) << c.keep;
        EXPECT_EQ(classmate->color, c.othersColor) << c.keep;
        if (c.keep) {
            EXPECT_EQ(ruoxi->GetNode().Transform().AnchoredPosition(), ruoxiPlace);
            // The next speaker takes the light: the one before is tinted, a hidden speaker comes back.
            view->HideCharacter("classmate");
            view->FocusCharacter("classmate");
            EXPECT_TRUE(classmate->GetNode().ActiveSelf());
            EXPECT_EQ(classmate->color, Engine::Color::White);
            EXPECT_EQ(ruoxi->color, c.othersColor);
            EXPECT_EQ(classmate->GetNode().GetSiblingIndex(), 1);
        }
    }
}

TEST_F(GalgameStageViewTest, HiddenCharactersKeepTheirPictures) {
    Initialize();
    view->ShowCharacter("ruoxi", "ruoxi_neutral", "left");
    view->ShowCharacter("classmate", "classmate_girl", "right");
    const auto ruoxiPicture = Picture("Galgame/Characters/ruoxi_neutral");

    view->HideCharacter("ruoxi");
    EXPECT_FALSE(view->CharacterImage("ruoxi")->GetNode().ActiveSelf());
    // Hiding only switches the node off. The sprite stays readable, so other code can still ask
    // for an actor's picture.
    EXPECT_EQ(view->GetCharacterSprite("ruoxi"), ruoxiPicture);
    view->ShowCharacter("ruoxi", "ruoxi_neutral", "left");
    view->FocusCharacter("classmate");
    EXPECT_EQ(view->GetCharacterSprite("ruoxi"), ruoxiPicture);

    view->ClearCharacters();
    EXPECT_FALSE(view->CharacterImage("classmate")->GetNode().ActiveSelf());
    // Clearing hides the characters as well and destroys none of them: both nodes are still there.
    EXPECT_EQ(layer->ChildCount(), 2u);
    EXPECT_EQ(view->GetCharacterSprite("classmate"), Picture("Galgame/Characters/classmate_girl"));

    // "Ruoxi" finds nothing, because this lookup minds the letter case.
    for (const char* none : {"", "  ", "Ruoxi", "doctor"}) EXPECT_EQ(view->GetCharacterSprite(none), nullptr);
}

TEST_F(GalgameStageViewTest, ADestroyedCharacterImageIsMadeAgain) {
    Initialize();
    view->ShowCharacter("ruoxi", "ruoxi_neutral", "left");
    Engine::Destroy(&view->CharacterImage("ruoxi")->GetNode());
    // Destroy only marks the node; the flush really removes it. From here on the view has to cope
    // with an actor whose image is gone.
    scene.world.FlushDestroyed();
    EXPECT_EQ(view->GetCharacterSprite("ruoxi"), nullptr);
    // Neither call may stumble over the destroyed image. The next show then makes a new one.
    view->FocusCharacter("ruoxi");
    view->ClearCharacters();
    view->ShowCharacter("ruoxi", "ruoxi_neutral", "left");
    ASSERT_NE(view->CharacterImage("ruoxi"), nullptr);
    EXPECT_TRUE(view->CharacterImage("ruoxi")->GetNode().ActiveSelf());
}

// ---- Whole stage

TEST_F(GalgameStageViewTest, ApplyStateRebuildsTheStageInTheStatesOrder) {
    Initialize();
    // This actor is on stage but not in the state, so applying the state has to remove it.
    view->ShowCharacter("doctor", "ruoxi_neutral", "center");
    GalgameRuntimeState state;
    state.SetCurrentBackgroundKey("library");
    state.SetCurrentCgKey("rooftop");
    state.SetCharacter("classmate", "classmate_girl", "right");
    state.SetCharacter("ruoxi", "ruoxi_neutral", "left");
    state.SetCharacter("classmate", "classmate_girl", "farright");  // keeps its place, first

    // Only the background takes time: the CG and the characters are in place as soon as the call
    // returns.
    view->ApplyState(&state);
    EXPECT_TRUE(view->IsBackgroundFading());
    EXPECT_TRUE(cg->GetNode().ActiveSelf());
    EXPECT_FALSE(view->CharacterImage("doctor")->GetNode().ActiveSelf());
    Engine::Node& classmate = view->CharacterImage("classmate")->GetNode();
    Engine::Node& ruoxi = view->CharacterImage("ruoxi")->GetNode();
    EXPECT_TRUE(classmate.ActiveSelf());
    EXPECT_TRUE(ruoxi.ActiveSelf());
    // The state's order becomes the drawing order. Classmate was set first and keeps that place
    // despite the later update, which only changes its position.
    EXPECT_LT(classmate.GetSiblingIndex(), ruoxi.GetSiblingIndex());
    EXPECT_EQ(classmate.Transform().AnchoredPosition(), (Vector2{620, -260}));
    SecondsUntil([&] { return !view->IsBackgroundFading(); });
    EXPECT_EQ(background->sprite, Picture("Galgame/Backgrounds/library"));

    // An empty state (a restarted story) empties the stage.
    GalgameRuntimeState empty;
    view->ApplyState(&empty);
    // An empty background key takes effect at once, so no stepping is needed before these checks.
    EXPECT_EQ(background->sprite, nullptr);
    EXPECT_FALSE(cg->GetNode().ActiveSelf());
    EXPECT_FALSE(classmate.ActiveSelf());
    EXPECT_FALSE(ruoxi.ActiveSelf());
    // A null state is accepted and leaves no log entry.
    view->ApplyState(nullptr);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(GalgameStageViewTest, MissingSceneNodesTurnTheirOperationsOff) {
    // Cleared before Initialize, so setting up also has to manage without these nodes.
    view->backgroundImage = nullptr;
    view->cgImage = nullptr;
    view->characterLayer = nullptr;
    Initialize();
    view->ShowBackground("classroom");
    view->ShowCg("rooftop");
    view->HideCg();
    view->ShowCharacter("ruoxi", "ruoxi_neutral", "left");
    view->FocusCharacter("ruoxi");
    view->HideCharacter("ruoxi");
    view->ClearCharacters();
    EXPECT_FALSE(view->IsBackgroundFading());
    EXPECT_EQ(view->CharacterImage("ruoxi"), nullptr);
    EXPECT_TRUE(log.Entries().empty());  // nothing was even looked up
}

TEST_F(GalgameStageViewTest, ResourcePathsJoinWithExactlyOneSlash) {
    struct Case {
        const char* root;
        const char* key;
        const char* path;
    };
    // Slashes on both sides of the joint are trimmed, so "a//" and "//b" give "a/b". With an empty
    // or blank root the key is returned as it is, which is why "/rooftop" keeps its slash.
    for (Case c : {Case{"Galgame/CG/", "/rooftop", "Galgame/CG/rooftop"},
                   Case{"Galgame/CG", "rooftop", "Galgame/CG/rooftop"}, Case{"a//", "//b", "a/b"},
                   Case{"", "/rooftop", "/rooftop"}, Case{" \u3000", "rooftop", "rooftop"}}) {
        EXPECT_EQ(GalgameStageView::CombineResourcePath(c.root, c.key), c.path) << c.root << " + " << c.key;
    }

    // A blank folder in the configuration looks keys up at the top of the store.
    config->cgResourcePath = "  ";
    Initialize();
    resources.Write("poster.png", TestSupport::PngBytes(8, 8));
    view->ShowCg("poster");
    EXPECT_EQ(cg->sprite, Picture("poster"));
}

// ---- Ending card

// The subtitle is the configuration's when it has one; an empty one leaves the line out.
TEST_F(GalgameStageViewTest, TheEndingCardSubtitleComesFromTheConfiguration) {
    // The same view goes through all three rows, so the label made in the first one has to take on
    // the new text, and has to be switched off when the text is empty.
    for (auto [configured, shown, active] :
         {std::tuple{"敬请期待", "敬请期待", true}, std::tuple{"全剧终", "全剧终", true},
          std::tuple{"", "", false}}) {
        config->endingCardSubtitle = configured;
        Initialize();
        // No frame is stepped: the texts are set within the call, before anything fades.
        view->ShowEndingCard("", 0, [] {});
        Engine::Text* subtitle = view->EndingCardSubtitleLabel();
        ASSERT_NE(subtitle, nullptr);
        EXPECT_EQ(subtitle->text, shown);
        EXPECT_EQ(subtitle->GetNode().ActiveSelf(), active) << shown;
    }
}

TEST_F(GalgameStageViewTest, TheEndingCardFadesToBlackShowsItsTextsHoldsAndCompletes) {
    Initialize();
    view->ShowBackground("classroom");
    // Leaves the background fade in its first half, so the card has to take the overlay over from
    // a fade that is still running.
    Step(3);
    int completed = 0;
    view->ShowEndingCard("", 0, [&] { ++completed; });
    EXPECT_FALSE(view->IsBackgroundFading());
    EXPECT_TRUE(view->IsEndingCardRunning());

    Engine::Image* overlay = Overlay();
    EXPECT_TRUE(overlay->GetNode().ActiveSelf());
    // Turned on so that presses do not reach the dialogue box beneath the card.
    EXPECT_TRUE(overlay->raycastTarget);
    EXPECT_EQ(overlay->GetNode().GetSiblingIndex(), static_cast<int>(scene.canvas->ChildCount()) - 1);

    Engine::Text* title = view->EndingCardTitle();
    Engine::Text* subtitle = view->EndingCardSubtitleLabel();
    ASSERT_NE(title, nullptr);
    ASSERT_NE(subtitle, nullptr);
    EXPECT_EQ(title->GetNode().Name(), "EndingCardText");
    EXPECT_EQ(subtitle->GetNode().Name(), "EndingCardSubtitleText");
    EXPECT_EQ(title->GetNode().Parent(), &overlay->GetNode());
    EXPECT_EQ(title->text, "第一章目已结束");
    EXPECT_EQ(subtitle->text, "敬请期待");
    EXPECT_TRUE(title->GetNode().ActiveSelf());
    // The labels exist from the start but have alpha 0. They stay invisible until the screen is
    // black.
    EXPECT_EQ(title->color, (Color{1, 1, 1, 0}));
    EXPECT_EQ(subtitle->color, (Color{1, 1, 1, 0}));

    struct Expected {
        Engine::Text* text;
        Vector2 anchorMin, anchorMax;
        float size, minSize, maxSize;
        const char* font;
        Vector2 outline;
    };
    // The anchors give each label a band of the screen height. On 1080 units the title fills 540
    // to 669.6 and the subtitle 432 to 529.2, so the two do not overlap.
    for (const Expected& e :
         {Expected{title, {0, 0.5f}, {1, 0.62f}, 128, 72, 160, "Galgame/Fonts/dialogue_heavy", {2, -2}},
          Expected{
              subtitle, {0, 0.4f}, {1, 0.49f}, 56, 32, 72, "Galgame/Fonts/dialogue_bold", {1.5f, -1.5f}}}) {
        SCOPED_TRACE(e.text->GetNode().Name());
        const Engine::RectTransform& rect = e.text->GetNode().Transform();
        EXPECT_EQ(rect.AnchorMin(), e.anchorMin);
        EXPECT_EQ(rect.AnchorMax(), e.anchorMax);
        EXPECT_EQ(rect.OffsetMin(), (Vector2{0, 0}));
        EXPECT_EQ(rect.OffsetMax(), (Vector2{0, 0}));
        EXPECT_EQ(e.text->fontSize, e.size);
        EXPECT_TRUE(e.text->resizeTextForBestFit);
        EXPECT_EQ(e.text->resizeTextMinSize, e.minSize);
        EXPECT_EQ(e.text->resizeTextMaxSize, e.maxSize);
        EXPECT_EQ(e.text->alignment, Engine::TextAnchor::MiddleCenter);
        EXPECT_EQ(e.text->fontStyle, Engine::FontStyle::Normal);
        EXPECT_EQ(e.text->lineSpacing, 1);
        ASSERT_NE(e.text->font, nullptr);
        EXPECT_EQ(e.text->font->resourcePath, e.font);
        EXPECT_FALSE(e.text->raycastTarget);
        auto* outline = e.text->GetNode().GetComponent<Engine::Outline>();
        ASSERT_NE(outline, nullptr);
        EXPECT_EQ(outline->effectColor, (Color{0, 0, 0, 0.75f}));
        EXPECT_EQ(outline->effectDistance, e.outline);
    }

    // The title's first trace of alpha marks the end of the darkening, which takes 0.85 s.
    const double black = SecondsUntil([&] { return title->color.a > 0; });
    EXPECT_NEAR(black, 0.85, Frame * 1.51);
    EXPECT_EQ(overlay->color.a, 1);
    const double shown = SecondsUntil([&] { return title->color.a == 1; });
    // The texts take another 0.45 s, which makes 1.3 s in all. The tolerance grows with each
    // phase, as each may end up to a frame late.
    EXPECT_NEAR(black + shown, 0.85 + 0.45, Frame * 2.51);
    EXPECT_EQ(subtitle->color.a, 1);
    EXPECT_EQ(completed, 0);
    const double held = SecondsUntil([&] { return completed > 0; });
    EXPECT_GE(held, 0.1 - 1e-9);  // a hold of 0 still waits 0.1 s
    EXPECT_LE(held, 0.1 + Frame * 2.01);

    // The card stays up and keeps catching presses; the callback ran once.
    Step(120);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(overlay->GetNode().ActiveSelf());
    EXPECT_TRUE(overlay->raycastTarget);
    EXPECT_EQ(overlay->color.a, 1);
    EXPECT_FALSE(view->IsEndingCardRunning());
}

TEST_F(GalgameStageViewTest, TheEndingCardHoldsForItsSecondsAndRestartsWhenShownAgain) {
    Initialize();
    int first = 0;
    int second = 0;
    view->ShowEndingCard("第二章", 2, [&] { ++first; });
    // Half a second in, so the first card is still darkening when the second one replaces it.
    Step(30);
    view->ShowEndingCard("终章", 1.5f, [&] { ++second; });
    EXPECT_EQ(view->EndingCardTitle()->text, "终章");
    EXPECT_EQ(view->EndingCardTitle()->color.a, 0);
    EXPECT_LT(Overlay()->color.a, 0.1f);  // from transparent again
    // The second card reuses the title and subtitle labels, or there would be four children.
    EXPECT_EQ(Overlay()->GetNode().ChildCount(), 2u);

    const double total = SecondsUntil([&] { return second > 0; });
    EXPECT_NEAR(total, 0.85 + 0.45 + 1.5, Frame * 3.01);
    // With the steps before it this goes well past the 3.3 s at which the first card would have
    // finished, so its zero count proves the callback was dropped.
    Step(200);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    view->ShowEndingCard("  ", -4, nullptr);  // blank title, no callback, a negative hold
    // A blank title falls back to the default one, and the negative hold is raised to 0.1 s, so
    // the card is done after 1.4 s.
    EXPECT_EQ(view->EndingCardTitle()->text, "第一章目已结束");
    const double untilDone = SecondsUntil([&] { return !view->IsEndingCardRunning(); });
    EXPECT_NEAR(untilDone, 0.85 + 0.45 + 0.1, Frame * 3.01);
}

TEST_F(GalgameStageViewTest, AnEndingCardThatCannotRunStillLetsTheStoryGoOn) {
    Initialize();
    // With the view disabled no fade can run. The callback has to come inside the call, without
    // the 3 s hold, or whatever waits for the card would wait for good.
    view->SetEnabled(false);
    int completed = 0;
    view->ShowEndingCard("完结", 3, [&] { ++completed; });
    EXPECT_EQ(completed, 1);
}
