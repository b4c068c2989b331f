/*
 * Plays short scripts, written inside the tests, through a GalgameController and checks what the
 * player would see and what the controller keeps: the line on screen, the command index, the
 * state, the log and the loaded scene. A StoryScene builds the world around the controller and,
 * unless a test passes start = false, has already run the script to its first stop when its
 * constructor returns. From there a test moves the story with clicks, typed answers, frame steps
 * or direct controller calls. Tests that need pictures or views in place before the story begins
 * hold back the start, prepare them and then call Step. Tests about scene loading also build a
 * SceneList first, which supplies the scene manager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Text.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/UI/CanvasGroup.h"
#include "Galgame/Runtime/Audio/GalgameAudioService.h"
#include "Galgame/Runtime/Core/StoryScene.h"
#include "Galgame/Runtime/Data/GalgameConfig.h"
#include "Galgame/Runtime/UI/GalgameOpeningAnimationView.h"
#include "Support/MediaFiles.h"

using namespace GalgameFramework;
using TestSupport::StoryScene;
using Strings = std::vector<std::string>;

TEST(GalgameControllerTest, TheFirstClickOnATypingLineCompletesItAndTheSecondMovesOn) {
    StoryScene story("林晓: 你也没带伞吗？我等了很久。\n同学: 嗯。");
    // Line() gives the whole text of the current line even while it is being typed, whereas
    // body->text holds just the letters shown so far. After the start that is the first one, "你".
    EXPECT_EQ(story.Line(), "你也没带伞吗？我等了很久。");
    EXPECT_TRUE(story.Typing());
    EXPECT_EQ(story.body->text, "你");

    story.ClickBox();
    EXPECT_FALSE(story.Typing());
    EXPECT_EQ(story.body->text, "你也没带伞吗？我等了很久。");
    // The index is still 0 because the first click ended the typing without leaving the command.
    EXPECT_EQ(story.controller->CurrentCommandIndex(), 0);

    story.ClickBox();
    EXPECT_EQ(story.Line(), "嗯。");
    // An assertion that stops the test, since the next check reads entry 1. Entries are kept in
    // the order the lines were shown.
    ASSERT_EQ(story.controller->State().History().size(), 2u);
    EXPECT_EQ(story.controller->State().History()[1].speaker, "同学");
}

// Scripts that run without the player, and where they stop: the line then shown, the warnings logged.
TEST(GalgameControllerTest, FlowCommandsRunUntilALineWaits) {
    // When a condition fails, the story falls through to the command after the @if: with flag at
    // 1, "flag > 2" does not hold and "no" is shown. The comparison of true with TRUE holds, so
    // case does not count there. A jump to an unknown label logs a warning and goes on with the
    // next command.
    const struct {
        const char* script;
        const char* line;
        Strings warnings;
    } cases[] = {
        {"@set flag 1\n@if flag == 1 -> yes\n旁白: no\n# yes\n旁白: yes", "yes", {}},
        {"@set flag 1\n@if flag > 2 -> yes\n旁白: no\n# yes\n旁白: yes", "no", {}},
        {"@set flag true\n@if flag == TRUE -> yes\n旁白: no\n# yes\n旁白: yes", "yes", {}},
        {"@jump nowhere\n旁白: next", "next", {"Galgame label not found: nowhere"}},
        // The story begins at the configured start label, not at the first line.
        {"旁白: before\n# start\n旁白: after", "after", {}},
        {"@objective 找钥匙\n@progress 1/3\n@jump end\n旁白: skipped\n# end\n旁白: done", "done", {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.script);
        StoryScene story(test.script);
        EXPECT_EQ(story.Line(), test.line);
        EXPECT_EQ(story.Warnings(), test.warnings);
        // Checked in every case, so that an unknown jump label stays a warning and does not become
        // an error.
        EXPECT_EQ(story.Errors(), Strings{});
    }
}

TEST(GalgameControllerTest, StatusCommandsFillTheStatusTexts) {
    StoryScene story("@objective 找到钥匙\n@progress 1/3\n旁白: 开始");
    // The objective gets the prefix "目标：" on its way to the screen, while the progress text below
    // is shown as the script wrote it.
    EXPECT_EQ(story.objective->text, "目标：找到钥匙");
    EXPECT_EQ(story.progress->text, "1/3");
}

TEST(GalgameControllerTest, AScriptWithoutAnEndRunsOffItsLastLineQuietly) {
    StoryScene story("旁白: last");
    story.ClickBox();  // completes the typing
    story.ClickBox();
    // The script has a single command at index 0, so index 1 lies just past its end. Without an
    // @end that does not count as an ended story, and a further click still raises the index to 2.
    EXPECT_EQ(story.controller->CurrentCommandIndex(), 1);
    EXPECT_FALSE(story.controller->IsStoryEnded());
    story.ClickBox();
    EXPECT_EQ(story.controller->CurrentCommandIndex(), 2);
    EXPECT_TRUE(story.Warnings().empty());
    EXPECT_TRUE(story.Errors().empty());
}

TEST(GalgameControllerTest, ALoopWithoutAWaitStopsAfterTheGuardOncePerRun) {
    // A label takes an index and counts as a command, so one round is three commands: label 0,
    // @set 1, @jump 2. After 3333 rounds 9999 have run; the 10000th is the label again, which
    // leaves the index at 1.
    StoryScene story("# loop\n@set n 1\n@jump loop");
    const Strings loopError{
        "Galgame runner stopped because the script may contain an infinite command loop."};
    // Comparing the whole list proves that the message was logged exactly once, not once per
    // round.
    EXPECT_EQ(story.Errors(), loopError);
    EXPECT_EQ(story.controller->CurrentCommandIndex(), 1);  // 10000 commands: 3333 rounds and one label

    // The story stands still until the player acts; an advance runs it again with a fresh count.
    story.scene.Log().Clear();
    // The log was emptied just before, so the message found afterwards must come from this new
    // run.
    story.ClickBox();
    EXPECT_EQ(story.Errors(), loopError);
}

TEST(GalgameControllerTest, TheEndMarkShowsAndLaterClicksDoNothing) {
    StoryScene story("林晓: 再见。\n@end\n旁白: never");
    story.ClickBox();
    story.ClickBox();
    // The first click completed the typing and the second ran @end, which puts its own mark in the
    // dialogue box in place of a script line and leaves the speaker empty.
    EXPECT_EQ(story.Line(), "完");
    EXPECT_EQ(story.dialogue->CurrentSpeakerName(), "");
    EXPECT_FALSE(story.Typing());  // shown whole at once
    EXPECT_TRUE(story.controller->IsStoryEnded());
    // The index is taken once the story has ended and compared after two more clicks, so the test
    // does not depend on which number the end leaves behind.
    const int index = story.controller->CurrentCommandIndex();
    story.ClickBox();
    story.ClickBox();
    EXPECT_EQ(story.controller->CurrentCommandIndex(), index);
    EXPECT_EQ(story.Line(), "完");
}

namespace {

// The three @choice lines stand next to each other and are offered together as one stop. The
// quoted blank after "回家" is an empty target. No command sets saw_umbrella, so the condition of
// the third option does not hold.
constexpr const char* ChoiceScript =
    "旁白: 去哪？\n"
    "@choice \"图书馆\" -> library\n"
    "@choice \"回家\" -> \" \"\n"
    "@choice \"借伞\" -> umbrella if saw_umbrella == true\n"
    "旁白: 回家了\n"
    "# library\n"
    "旁白: 图书馆\n";

// Clicks until the line on screen is done and the next click would move on.
void FinishLine(StoryScene& story) {
    // The check is needed because a click on a finished line moves the story on. A very short line
    // may already be complete, as the first letter appears at once.
    if (story.Typing()) story.ClickBox();
}

}  // namespace

TEST(GalgameControllerTest, ChoicesWaitOverTheBlockerAndTheClickedOptionLeadsOn) {
    const struct {
        const char* option;
        const char* next;
    } cases[] = {{"图书馆", "图书馆"}, {"回家", "回家了"}};  // a blank target goes on after the choice
    for (const auto& test : cases) {
        SCOPED_TRACE(test.option);
        StoryScene story(ChoiceScript);
        FinishLine(story);
        story.ClickBox();
        // The options come in script order, and the comparison of the full list also shows that
        // nothing else is offered.
        EXPECT_EQ(story.Choices(), (Strings{"图书馆", "回家"}));  // the unmet condition hides the third
        EXPECT_TRUE(story.BlockerUp());
        EXPECT_FALSE(story.AdvanceEnabled());
        // The blocker lies over the dialogue box, the overlay over the blocker, and the collection panel
        // (built by the factory) stays usable on top.
        const auto& order = story.scene.Canvas()->Children();
        // Stops the test before the subtractions below could wrap around on an unsigned size
        // smaller than three.
        ASSERT_GE(order.size(), 3u);
        EXPECT_EQ(order[order.size() - 3]->Name(), "ModalInputBlocker");
        EXPECT_EQ(order[order.size() - 2]->Name(), "ChoicePanel");
        EXPECT_EQ(order[order.size() - 1]->Name(), "CollectionPanel");

        // Taps elsewhere and a skip request change nothing while the choice waits.
        story.ClickBox();
        // The event is raised directly, past the blocker, so this tests that the controller itself
        // refuses to skip while a choice is open.
        story.dialogue->SkipRequested.Invoke();
        EXPECT_EQ(story.controller->CurrentCommandIndex(), 1);

        story.ClickChoice(test.option);
        EXPECT_EQ(story.Line(), test.next);
        EXPECT_TRUE(story.Choices().empty());
        EXPECT_FALSE(story.BlockerUp());
        EXPECT_TRUE(story.AdvanceEnabled());
    }
}

TEST(GalgameControllerTest, WithoutAChoiceViewTheChoiceIsPassedByTheNextClick) {
    // Switches off just the choice view; the other options of StoryScene keep their defaults.
    StoryScene story(ChoiceScript, {.choice = false});
    EXPECT_EQ(story.Errors(),
              Strings{"GalgameController requires a GalgameChoiceView. Use Galgame/Create Starter Scene to "
                      "generate one."});
    FinishLine(story);
    story.ClickBox();
    EXPECT_EQ(story.controller->CurrentCommandIndex(), 1);  // paused at the choice, showing nothing
    EXPECT_FALSE(story.BlockerUp());
    // With no options to click, the advance leaves the choice and goes on with the command after
    // the whole group, the same place a blank target leads to.
    story.ClickBox();
    EXPECT_EQ(story.Line(), "回家了");
}

TEST(GalgameControllerTest, TypedAnswersLeadToTheSuccessOrFailureLabel) {
    // The arguments of @input are the prompt, the expected answer, the label for a right answer
    // and the label for a wrong one.
    const struct {
        const char* script;
        const char* answer;
        const char* next;
    } cases[] = {
        {"@input \"颜色\" 红 ok fail", " 红 ", "right"},  // blanks around the answer are dropped
        {"@input \"颜色\" 红 ok fail", "蓝", "wrong"},
        {"@input \"颜色\" 红 ok \" \"", "蓝", "next"},    // a blank failure label goes on
        {"@input \"code\" abc ok fail", "ABC", "right"},  // Latin letters without case
        {"@input \"code\" abc ok fail", "abc ", "right"},
        {"@input \"code\" abc ok nowhere", "x", "next"},  // a missing failure label steps on
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.script) + " / " + test.answer);
        // The line "next" follows the @input directly, so it shows up when a wrong answer has no
        // label to go to. "right" and "wrong" can be reached from the input just by their labels,
        // as "next" waits before them.
        StoryScene story(std::string(test.script) + "\n旁白: next\n# ok\n旁白: right\n# fail\n旁白: wrong");
        ASSERT_TRUE(story.InputShown());
        EXPECT_TRUE(story.BlockerUp());
        EXPECT_FALSE(story.AdvanceEnabled());
        // The blocker lies over the box, so this click must neither close the input nor pass it.
        story.ClickBox();
        EXPECT_TRUE(story.InputShown());
        story.Answer(test.answer);
        EXPECT_FALSE(story.InputShown());
        EXPECT_FALSE(story.BlockerUp());
        EXPECT_EQ(story.Line(), test.next);
    }
}

TEST(GalgameControllerTest, ThePanelAnswerKeepsTheDialogueBoxAndTheInlineOneHidesIt) {
    // Both forms run the same script apart from the command name, so the visibility of the box is
    // the difference being tested.
    for (const bool inlineForm : {false, true}) {
        SCOPED_TRACE(inlineForm);
        StoryScene story(std::string("旁白: 密码是什么？\n") + (inlineForm ? "@inputinline" : "@input") +
                         " \"密码\" 0420 ok fail\n# ok\n旁白: 开了\n# fail\n旁白: 不对");
        FinishLine(story);
        story.ClickBox();
        ASSERT_TRUE(story.InputShown());
        // The box has to be active for @input and inactive for @inputinline, hence the negated
        // flag as the expected value.
        EXPECT_EQ(story.dialogue->GetNode().ActiveSelf(), !inlineForm);
        story.Answer("0420");
        EXPECT_EQ(story.Line(), "开了");
    }
}

TEST(GalgameControllerTest, HotspotsHideTheBoxAndTheClickedOneLeadsOn) {
    StoryScene story(
        "旁白: 看看四周。\n"
        "@hotspot \"门\" 0.1 0.2 0.3 0.4 -> door\n"
        "@hotspot \"窗\" 0.6 0.2 0.3 0.4 -> \" \"\n"
        "旁白: 窗外下雨。\n"
        "# door\n"
        "旁白: 门开了。");
    FinishLine(story);
    story.ClickBox();
    auto* hotspots = story.scene.World().FindFirstObjectOfType<GalgameHotspotView>(true);
    ASSERT_NE(hotspots, nullptr);
    EXPECT_EQ(hotspots->GetNode().Name(), "Hotspots");
    EXPECT_TRUE(hotspots->GetNode().ActiveSelf());
    EXPECT_FALSE(story.dialogue->GetNode().ActiveSelf());
    EXPECT_TRUE(story.BlockerUp());
    // The node of a hotspot is named "Hotspot_" followed by the hotspot's text from the script,
    // which is how the test finds the one to click.
    Engine::Node* door = hotspots->GetNode().Find("Hotspot_门");
    ASSERT_NE(door, nullptr);
    // Without a picture the click area is all but invisible, and still takes the click.
    EXPECT_FLOAT_EQ(door->GetComponent<Engine::Image>()->color.a, 0.001f);

    // The click has to undo everything the wait put in place: the hotspots go, the blocker goes
    // and the box takes advances again.
    story.ClickNode(*door);
    EXPECT_EQ(story.Line(), "门开了。");
    EXPECT_FALSE(hotspots->GetNode().ActiveSelf());
    EXPECT_FALSE(story.BlockerUp());
    EXPECT_TRUE(story.AdvanceEnabled());
}

TEST(GalgameControllerTest, AWaitGoesOnAfterItsTimeAndZeroOrLessOnTheNextFrame) {
    // The frame counts assume 60 frames a second: "@wait 1" is 60 frames and "@wait 0.5" is 30.
    // Zero and negative times still take one frame, so the story never passes a wait in the same
    // frame it began.
    const struct {
        const char* wait;
        int frames;
    } cases[] = {{"@wait 1", 60}, {"@wait 0.5", 30}, {"@wait 0", 1}, {"@wait -1", 1}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.wait);
        StoryScene story(std::string(test.wait) + "\n旁白: after");
        EXPECT_TRUE(story.controller->IsWaitRunning());
        // Stops one frame short of the end, so the pair of checks pins the exact frame. For the
        // one-frame waits this is Step(0), which checks the state right after the start.
        story.Step(test.frames - 1);
        EXPECT_EQ(story.Line(), "");
        story.Step();
        EXPECT_EQ(story.Line(), "after");
        EXPECT_FALSE(story.controller->IsWaitRunning());
    }
}

TEST(GalgameControllerTest, AClickDuringAWaitEndsItAndMovesOnOnce) {
    for (const bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skip" : "advance");
        StoryScene story("旁白: a\n@wait 5\n旁白: b\n旁白: c");
        FinishLine(story);
        story.ClickBox();
        ASSERT_TRUE(story.controller->IsWaitRunning());
        if (skip) {
            story.dialogue->SkipRequested.Invoke();
        } else {
            story.ClickBox();
        }
        // The click ends the wait and runs the next command in one go, but must not run past it: b
        // is shown, not c.
        EXPECT_EQ(story.Line(), "b");
        EXPECT_FALSE(story.controller->IsWaitRunning());
        // Six seconds outlast the 5-second wait. Had its timer been left running, it would have
        // fired in this time.
        story.StepSeconds(6);
        EXPECT_EQ(story.Line(), "b");  // the ended wait does not move the story a second time
    }
}

TEST(GalgameControllerTest, RestartingPlayingJumpingAndLoadingStopARunningWait) {
    // Each case is a way to leave the wait. The lambdas capture nothing, which lets them convert
    // to the plain function pointer in the table.
    const struct {
        const char* what;
        void (*act)(StoryScene&);
        const char* line;
    } cases[] = {
        {"restart", [](StoryScene& s) { s.controller->RestartStory(); }, "saved"},
        {"play",
         [](StoryScene& s) { EXPECT_TRUE(s.controller->TryPlayScriptResource("Galgame/Scripts/other", "")); },
         "other 1"},
        {"jump", [](StoryScene& s) { EXPECT_TRUE(s.controller->TryJumpToLabel("side")); }, "side 1"},
        {"load", [](StoryScene& s) { EXPECT_TRUE(s.controller->LoadFromSlot(3)); }, "saved"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        StoryScene story("旁白: saved\n@wait 1\n旁白: after wait\n# side\n旁白: side 1\n旁白: side 2");
        story.WriteScript("Galgame/Scripts/other", "旁白: other 1\n旁白: other 2");
        // Saved while the first line is showing, before the wait, so the "load" case returns to
        // the line "saved".
        ASSERT_TRUE(story.controller->SaveToSlot(3));
        FinishLine(story);
        story.ClickBox();
        // Half of the one-second wait has gone by, so its timer is truly under way when the action
        // cuts it off.
        story.Step(30);
        ASSERT_TRUE(story.controller->IsWaitRunning());
        test.act(story);
        EXPECT_FALSE(story.controller->IsWaitRunning());
        EXPECT_EQ(story.Line(), test.line);
        // Two seconds are well beyond the half second left. Each expected line has commands after
        // it, so a leftover timer that moved the story on would have somewhere to take it.
        story.StepSeconds(2);
        EXPECT_EQ(story.Line(), test.line);
    }
}

namespace {

// A build list of two scenes, "Cover" and "Map", each a single empty root, as the scene manager of the
// program for the test's life.
class SceneList {
public:
    // The files must be written before LoadBuildList is given the folder. Cover comes first in the
    // list and Map second.
    SceneList() {
        folder.Write("Scenes/scenes.json", R"({"scenes": ["Cover.json", "Map.json"]})");
        folder.Write("Scenes/Cover.json", R"({"nodes": [{"name": "CoverRoot"}]})");
        folder.Write("Scenes/Map.json", R"({"nodes": [{"name": "MapRoot"}]})");
        manager.LoadBuildList(folder.Path());
    }
    // Empty until a scene of the list has been loaded, which the tests use to show that a load has
    // not happened yet. The reference belongs to the manager and must not outlive this object.
    const std::string& Active() const { return manager.ActiveSceneName(); }

private:
    TestSupport::TempFolder folder;
    Engine::SceneManager manager;
    // Declared last because it needs the manager to exist already. Members are destroyed in
    // reverse order, so the manager stops being the current one before it goes, and the folder is
    // removed after both.
    Engine::ScopedCurrent<Engine::SceneManager> installed{manager};
};

}  // namespace

TEST(GalgameControllerTest, TheEndingCardEndsTheStoryStopsTheMusicAndThenLoadsTheScene) {
    // Built before the story, so the manager is in place when the controller asks for a scene, and
    // it outlives the story at the end of the test.
    SceneList scenes;
    StoryScene story("@bgm theme\n旁白: 终于\n@endingcard 完结 1 Map\n旁白: never");
    story.scene.WriteFile("Galgame/Audio/BGM/theme.wav", TestSupport::WavBytes(8000, 1, 8, 8000));
    // The constructor already ran "@bgm theme" once, before the file existed. The restart runs the
    // command again from the top.
    story.controller->RestartStory();  // with the music there now
    ASSERT_EQ(story.controller->audioService->CurrentBgmKey(), "theme");
    FinishLine(story);
    story.ClickBox();
    EXPECT_TRUE(story.controller->IsStoryEnded());
    EXPECT_EQ(story.controller->audioService->CurrentBgmKey(), "");
    EXPECT_FALSE(story.dialogue->GetNode().ActiveSelf());
    EXPECT_EQ(story.stage->EndingCardTitle()->text, "完结");
    story.dialogue->AdvanceRequested
        .Invoke();  // clicks reach nothing: the card catches them, the story ignores them
    EXPECT_EQ(story.controller->CurrentCommandIndex(), 2);
    // The card needs more than its one-second hold, because it also fades. The two steps bracket
    // the load: not yet after 2 seconds, done after 2.5.
    story.StepSeconds(2);
    EXPECT_EQ(scenes.Active(), "");
    story.StepSeconds(0.5);
    EXPECT_EQ(scenes.Active(), "Map");
}

TEST(GalgameControllerTest, WithoutAStageTheEndingCardLoadsTheSceneAfterItsHold) {
    // Without a stage there are no fades, so the frames measure the hold alone. At 60 frames a
    // second the bare command holds for 180 frames, 3 seconds, and then loads Cover. A hold of 0
    // still lasts 6 frames, a tenth of a second.
    const struct {
        const char* command;
        int frames;  // from the frame the story started in
        const char* scene;
    } cases[] = {{"@endingcard 完结", 180, "Cover"}, {"@endingcard 完结 0 Map", 6, "Map"}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.command);
        SceneList scenes;
        StoryScene story(test.command, {.stage = false});
        EXPECT_TRUE(story.controller->IsStoryEnded());
        story.Step(test.frames - 1);
        EXPECT_EQ(scenes.Active(), "");
        story.Step();
        EXPECT_EQ(scenes.Active(), test.scene);
    }
}

TEST(GalgameControllerTest, SceneLoadsEndTheStoryAndReportANameTheyCannotLoad) {
    // A blank name gives a warning and an unknown one an error. Both still end the story, so
    // "never" is not shown after a failed load.
    const struct {
        const char* script;
        const char* loaded;
        Strings warnings;
        Strings errors;
    } cases[] = {
        {"@loadscene Map", "Map", {}, {}},
        {"@loadscene \" \"", "", {"LoadScene command requires a scene name."}, {}},
        {"@loadscene Nowhere",
         "",
         {},
         {"Failed to load scene 'Nowhere'. Make sure it is added to Build Settings. Scene \"Nowhere\" cannot "
          "be "
          "loaded: it is not in the build list (Scenes/scenes.json)."}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.script);
        SceneList scenes;
        StoryScene story(std::string(test.script) + "\n旁白: never");
        EXPECT_EQ(story.Warnings(), test.warnings);
        EXPECT_EQ(story.Errors(), test.errors);
        // A load asked for in a frame happens at its end: the story scene is gone after the first one.
        EXPECT_EQ(scenes.Active(), test.loaded);
        // The controller can be looked at only when nothing was loaded, because a successful load
        // takes the story scene away with it.
        if (*test.loaded == '\0') {
            EXPECT_TRUE(story.controller->IsStoryEnded());
            story.ClickBox();
            EXPECT_EQ(story.Line(), "");
        }
    }
}

TEST(GalgameControllerTest, TheOpeningAnimationHidesTheBoxAndTheStoryGoesOnWhenItEnds) {
    // The start is held back so that the opening view exists before the controller begins its
    // first frame.
    StoryScene story("旁白: 序\n@opening\n旁白: after", {.start = false});
    {
        // The opening animation view as the factory builds it: an inactive stretched node with an image and
        // an opacity group.
        Engine::Node* node = Engine::Node::Create("OpeningAnimation", story.scene.Canvas());
        node->Transform().Stretch();
        node->AddComponent<Engine::Image>();
        node->AddComponent<Engine::CanvasGroup>();
        // Made inactive before the view component is added, so the view starts out on a hidden
        // node.
        node->SetActive(false);
        node->AddComponent<GalgameOpeningAnimationView>();
    }
    story.Step();
    FinishLine(story);
    story.ClickBox();
    auto* opening = story.scene.World().FindFirstObjectOfType<GalgameOpeningAnimationView>(true);
    ASSERT_TRUE(opening->IsPlaying());
    EXPECT_FALSE(story.dialogue->GetNode().ActiveSelf());
    EXPECT_FALSE(story.AdvanceEnabled());
    // Clicks the canvas instead of the dialogue box, which is inactive at this point.
    story.scene.Click(*story.scene.Canvas());  // the view covers the screen; the hidden box takes no tap
    EXPECT_EQ(story.controller->CurrentCommandIndex(), 1);

    // The limit of 1800 frames, 30 seconds, keeps the test from hanging if the animation does not
    // end; the check after the loop then fails.
    for (int frame = 0; frame < 60 * 30 && opening->IsPlaying(); ++frame) story.Step();
    EXPECT_FALSE(opening->IsPlaying());
    EXPECT_EQ(story.Line(), "after");
    EXPECT_TRUE(story.AdvanceEnabled());
}

TEST(GalgameControllerTest, AStoryWithoutViewsReportsThemAndStillRuns) {
    StoryScene story("@opening\n@set seen 1\n@bg classroom\n旁白: a\n旁白: b", {.stage = false,
                                                                                .dialogue = false,
                                                                                .choice = false,
                                                                                .input = false,
                                                                                .status = false,
                                                                                .start = false});
    Engine::Destroy(story.scene.Canvas());  // nothing to build the missing pieces under
    // The flush finishes the removal before the first step, so the controller starts with no
    // canvas at all.
    story.scene.World().FlushDestroyed();
    story.Step();
    const std::string hint = " Use Galgame/Create Starter Scene to generate one.";
    for (const char* view :
         {"GalgameStageView", "GalgameDialogueView", "GalgameChoiceView", "GalgameInputView"}) {
        const std::string message = std::string("GalgameController requires a ") + view + "." + hint;
        // Looks for each message by itself, so the order of the messages and other log entries do
        // not matter.
        EXPECT_TRUE(story.scene.Log().Contains(Engine::LogLevel::Error, message)) << message;
    }
    EXPECT_TRUE(story.scene.Log().Contains(Engine::LogLevel::Warning,
                                           "Opening animation view is missing; continuing the story."));
    // The variable proves that the script went on past the missing opening. The background key is
    // kept in the state even with no stage to draw it. @opening, @set and @bg take the indices 0
    // to 2, which puts the first line at 3.
    EXPECT_EQ(story.controller->GetRuntimeVariable("seen"), "1");
    EXPECT_EQ(story.controller->State().CurrentBackgroundKey(), "classroom");
    EXPECT_EQ(story.controller->CurrentCommandIndex(), 3);  // the line waits for an advance that cannot come
}

TEST(GalgameControllerTest, TheSpeedToggleAppliesFromTheNextLine) {
    // Lines of 100 letters, each typed for one second: the fast line shows twice as many letters.
    std::string letters;
    // This letter is three bytes in UTF-8 but one UTF-16 unit, so the typed letters are counted
    // with Utf16Length and not with the string's size.
    for (int i = 0; i < 100; ++i) letters += "字";
    StoryScene story("旁白: " + letters + "\n旁白: " + letters);
    Engine::Node* speedButton = story.dialogue->GetNode().Find("DialogueActions/SpeedButton");
    ASSERT_NE(speedButton, nullptr);
    // The first line is already being typed here. It is the one that must keep its old speed.
    story.ClickNode(*speedButton);
    EXPECT_EQ(story.dialogue->speedButtonText->text, "【倍速×2】");
    story.Step(60);
    const double normal = static_cast<double>(Engine::Utf16Length(story.body->text));  // kept its speed
    // The first click completes the slow line and the second brings up the next, which is then
    // measured over the same 60 frames.
    story.ClickBox();
    story.ClickBox();
    story.Step(60);
    const double fast = static_cast<double>(Engine::Utf16Length(story.body->text));
    EXPECT_GT(normal, 10);
    // The tolerance of two letters allows for rounding, since just whole letters are shown. The
    // check above makes sure that the two counts are large enough to compare.
    EXPECT_NEAR(fast, 2 * normal, 2);
    story.ClickNode(*speedButton);
    EXPECT_EQ(story.dialogue->speedButtonText->text, "【倍速】");
}

TEST(GalgameControllerTest, TheSpeakersPortraitIsItsPictureOnStageElseItsDefault) {
    // The three entries cover a speaker who will be on stage, one who has just a default picture,
    // and one who has neither. The speaker 路人 is left out of the config altogether.
    const std::string characters = R"({"characters": [
        {"actor": "lin", "speakerAliases": ["林晓"], "defaultPortraitKey": "lin_default"},
        {"actor": "he", "speakerAliases": ["一禾"], "defaultPortraitKey": "he_default"},
        {"actor": "kid", "speakerAliases": ["小孩"]}]})";
    StoryScene story(
        "@char lin lin_smile left\n林晓: 在台上。\n一禾: 不在台上。\n小孩: 没有头像。\n路人: "
        "不认识。\n旁白。",
        {.start = false, .configs = {{"CharacterPortraitConfig", characters}}});
    // Written before the first step, so the pictures are there when the script asks for them.
    // lin_default exists too, so finding lin_smile in the box shows that the stage picture wins
    // over the default.
    for (const char* picture : {"lin_smile", "lin_default", "he_default"})
        story.scene.WritePicture(std::string("Galgame/Characters/") + picture, 400, 800);
    story.Step();
    const Engine::ResourceStore& store = Engine::ResourceStore::Current();
    Engine::Image* portrait = story.dialogue->speakerPortraitImage.Get();
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->sprite, store.LoadSprite("Galgame/Characters/lin_smile"));
    EXPECT_EQ(portrait->sprite, story.stage->GetCharacterSprite("lin"));

    const struct {
        const char* line;
        // A null picture means that the portrait is expected to be hidden; its sprite is then not
        // looked at.
        Engine::SpritePtr picture;
    } next[] = {{"不在台上。", store.LoadSprite("Galgame/Characters/he_default")},
                {"没有头像。", nullptr},
                {"不认识。", nullptr},
                {"旁白。", nullptr}};
    for (const auto& step : next) {
        SCOPED_TRACE(step.line);
        FinishLine(story);
        story.ClickBox();
        EXPECT_EQ(story.Line(), step.line);
        EXPECT_EQ(story.dialogue->speakerPortraitRoot->ActiveSelf(), step.picture != nullptr);
        if (step.picture != nullptr) {
            EXPECT_EQ(portrait->sprite, step.picture);
        }
    }
}

TEST(GalgameControllerTest, StageCommandsKeepTheStateTheStageIsDrawnFrom) {
    StoryScene story(
        "@bg classroom\n@cg rain\n@cg rain\n@char lin lin_smile left\n@char he he_talk right\n"
        "@hide he\n@bgm theme\n@stopbgm\n旁白: 一\n@clear\n旁白: 二");
    story.scene.WritePicture("Galgame/Backgrounds/classroom", 1920, 1080);
    story.scene.WritePicture("Galgame/CG/rain", 1920, 1080);
    // The constructor ran the script before the pictures existed. Running it again lets the stage
    // find them.
    story.controller->RestartStory();
    // A reference to the controller's own state, so the checks after the click below see what
    // @clear changed without fetching it again.
    const GalgameRuntimeState& state = story.controller->State();
    EXPECT_EQ(state.CurrentBackgroundKey(), "classroom");
    EXPECT_EQ(state.CurrentCgKey(), "rain");
    EXPECT_EQ(state.UnlockedCgs().Size(), 1u);  // seen twice, unlocked once
    EXPECT_EQ(state.CurrentBgmKey(), "");
    // Two characters came on and @hide removed one, so the state lists those now on stage and not
    // everyone who has appeared.
    EXPECT_EQ(state.Characters().Size(), 1u);
    EXPECT_NE(state.Characters().Find("lin"), nullptr);
    EXPECT_EQ(story.background->sprite,
              Engine::ResourceStore::Current().LoadSprite("Galgame/Backgrounds/classroom"));
    EXPECT_TRUE(story.cg->GetNode().ActiveSelf());

    FinishLine(story);
    story.ClickBox();
    EXPECT_EQ(story.Line(), "二");
    EXPECT_EQ(state.CurrentCgKey(), "");  // clearing the stage takes the CG away too
    EXPECT_TRUE(state.Characters().Empty());
    EXPECT_FALSE(story.cg->GetNode().ActiveSelf());
    // The background survives @clear, unlike the characters and the CG.
    EXPECT_EQ(state.CurrentBackgroundKey(), "classroom");
}

TEST(GalgameControllerTest, CollectionItemsFollowTheVariablesAndAClickSetsTheirs) {
    // The item is shown while has_key equals "true". Clicking it sets used_key; the config names
    // no value for that, and the check below shows that "true" is stored.
    const std::string collection = R"({"startOpen": true, "items": [
        {"id": "key", "displayName": "钥匙", "variableName": "has_key", "compareValue": "true",
         "iconResourcePath": "Galgame/Items/key", "clickSetVariableName": "used_key",
         "detailResourcePath": "Galgame/Items/key_detail"}]})";
    StoryScene story(
        "旁白: 开始\n@set has_key true\n旁白: 有钥匙了\n@if used_key == true -> used\n旁白: 没用\n"
        "# used\n旁白: 用了",
        {.collection = true, .start = false, .configs = {{"CollectionConfig", collection}}});
    story.scene.WritePicture("Galgame/Items/key", 64, 64);
    story.scene.WritePicture("Galgame/Items/key_detail", 800, 600);
    story.Step();
    EXPECT_TRUE(story.collection->itemObjects.empty());
    FinishLine(story);
    story.ClickBox();
    ASSERT_EQ(story.collection->itemObjects.size(), 1u);  // the variable set by the script unlocked it

    // Clicked while the line "有钥匙了" is up, before the @if runs. The variable set here is what
    // sends the story to the label "used" instead of the line "没用".
    story.ClickNode(*story.collection->itemObjects[0]);
    EXPECT_EQ(story.controller->GetRuntimeVariable("used_key"), "true");
    ASSERT_NE(story.collection->detailRoot.Get(), nullptr);
    EXPECT_TRUE(story.collection->detailRoot->ActiveSelf());
    story.ClickNode(*story.collection->detailRoot);  // closes the picture
    FinishLine(story);
    story.ClickBox();
    EXPECT_EQ(story.Line(), "用了");

    story.controller->SetRuntimeVariable("has_key", "false");
    // No frame is stepped in between: setting a variable through the controller updates the panel
    // within the call.
    EXPECT_TRUE(story.collection->itemObjects.empty());  // refreshed at once
    // A variable that was never set reads as an empty string.
    EXPECT_EQ(story.controller->GetRuntimeVariable("missing"), "");
}

TEST(GalgameControllerTest, PlayingAnotherScriptAndJumpingToALabel) {
    StoryScene story("旁白: one\n# side\n旁白: side");
    story.WriteScript("Galgame/Scripts/other", "# start\n旁白: other start\n# late\n旁白: other late\n@end");
    // Empties the log, so that the checks below cover just what the calls in this test write.
    story.scene.Log().Clear();

    EXPECT_FALSE(story.controller->TryJumpToLabel("nowhere"));  // nothing changes, nothing is logged
    EXPECT_EQ(story.Line(), "one");
    EXPECT_TRUE(story.Warnings().empty());
    EXPECT_TRUE(story.controller->TryJumpToLabel("side"));
    EXPECT_EQ(story.Line(), "side");

    // Set right before the change of script to show that playing another one starts with fresh
    // variables: the value is gone afterwards.
    story.controller->SetRuntimeVariable("kept", "no");
    // The label given here takes precedence over the script's own "start" label.
    EXPECT_TRUE(story.controller->TryPlayScriptResource("Galgame/Scripts/other", "late"));
    EXPECT_EQ(story.Line(), "other late");
    EXPECT_EQ(story.controller->CurrentScriptResourcePath(), "Galgame/Scripts/other");
    EXPECT_EQ(story.controller->GetRuntimeVariable("kept"), "");
    FinishLine(story);
    story.ClickBox();
    EXPECT_TRUE(story.controller->IsStoryEnded());
    // A jump leaves the end behind; an unknown start label starts at the configured one.
    EXPECT_TRUE(story.controller->TryJumpToLabel("late"));
    EXPECT_FALSE(story.controller->IsStoryEnded());
    EXPECT_TRUE(story.controller->TryPlayScriptResource("Galgame/Scripts/other", "unknown"));
    EXPECT_EQ(story.Line(), "other start");
    // A blank path is refused with just the return value; the last check confirms that no error
    // was logged for it.
    EXPECT_FALSE(story.controller->TryPlayScriptResource("  ", ""));
    EXPECT_TRUE(story.Errors().empty());
}

TEST(GalgameControllerTest, AScriptThatCannotBePlayedLeavesTheStoryAndItsSavesAsTheyWere) {
    StoryScene story("旁白: one\n旁白: two");
    FinishLine(story);
    story.ClickBox();
    // The story stands on its second line here, so a failed load that reset anything would be
    // noticed in the checks that follow.
    EXPECT_FALSE(story.controller->TryPlayScriptResource("Galgame/Scripts/missing", ""));
    EXPECT_EQ(story.Errors(),
              Strings{"Cannot load galgame script. Expected Resources/Galgame/Scripts/missing.txt"});
    EXPECT_EQ(story.Line(), "two");
    EXPECT_EQ(story.controller->CurrentScriptResourcePath(), "Galgame/Scripts/demo");

    // A save made now still resumes this story, and a restart replays it.
    ASSERT_TRUE(story.controller->SaveToSlot(0));
    // Restarting moves the story away from "two", so the load that follows must really bring the
    // saved position back.
    story.controller->RestartStory();
    EXPECT_EQ(story.Line(), "one");
    ASSERT_TRUE(story.controller->LoadFromSlot(0));
    EXPECT_EQ(story.Line(), "two");
}

TEST(GalgameControllerTest, HotspotsTakeTheConfigsPlacementAndStillWaitWhenItDisablesThemAll) {
    // The ids match the target labels of the hotspots, door and window, not the texts shown to the
    // player. The door gets another place and the window is switched off.
    const std::string config = R"({"buttonAlpha": 0.2, "hotspots": [
        {"id": "door", "x": 0.5, "y": 0.5, "width": 0.25, "height": 0.25},
        {"id": "window", "enabled": false}]})";
    StoryScene story(
        "@hotspot \"门\" 0.1 0.2 0.3 0.4 -> door\n@hotspot \"窗\" 0.6 0.2 0.3 0.4 -> window\n"
        "旁白: 跳过\n"
        "# door\n旁白: 门开了。\n@jump after\n"
        "# after\n@hotspot \"窗\" 0.6 0.2 0.3 0.4 -> window\n旁白: 到不了",
        {.configs = {{"HotspotConfig", config}}});
    auto* hotspots = story.scene.World().FindFirstObjectOfType<GalgameHotspotView>(true);
    ASSERT_NE(hotspots, nullptr);
    ASSERT_EQ(hotspots->GetNode().Children().size(), 1u);  // the window is switched off
    Engine::Node* door = hotspots->GetNode().Children()[0];
    EXPECT_EQ(door->Transform().AnchorMin(), Engine::Vector2(0.5f, 0.5f));  // the config's placement
    EXPECT_FLOAT_EQ(door->GetComponent<Engine::Image>()->color.a, 0.2f);    // and its opacity

    story.ClickNode(*door);
    EXPECT_EQ(story.Line(), "门开了。");
    FinishLine(story);
    story.ClickBox();
    // Every hotspot of this group is switched off: the story waits all the same, with the config's warning.
    EXPECT_TRUE(story.BlockerUp());
    EXPECT_FALSE(story.dialogue->GetNode().ActiveSelf());
    EXPECT_EQ(story.controller->CurrentCommandIndex(), 6);
    EXPECT_EQ(story.Warnings(),
              Strings{"All hotspots in the current group are disabled by HotspotConfig. The "
                      "story may wait for an unreachable click."});
}

TEST(GalgameControllerTest, WithTheSwitchAStageChangeOrWaitAfterALineEmptiesTheBoxUntilTheNextLine) {
    const char* script = "林晓: 我先走了。\n@hide linxiao\n@bg library\n@wait 1\n同学: 嗯。";
    for (bool clear : {false, true}) {
        SCOPED_TRACE(clear ? "cleared" : "kept");
        StoryScene story(script, {.start = false});
        auto config = GalgameFramework::GalgameConfig::CreateRuntimeDefault();
        config->clearDialogueOnStageChange = clear;
        // Put in place before the first step, so the story runs under this config from its first
        // command. A new one is made for each round, which keeps the two settings apart.
        story.controller->config = config;
        story.Step();
        // Two clicks: the first completes the line, the second runs @hide and @bg and stops in the
        // wait.
        story.ClickBox();
        story.ClickBox();
        // Waiting: the old line and its speaker stay only without the switch.
        EXPECT_EQ(story.body->text, clear ? "" : "我先走了。");
        EXPECT_EQ(story.dialogue->CurrentSpeakerName(), clear ? "" : "林晓");
        // Longer than the one-second wait, so the next line has appeared in both rounds and brings
        // its own speaker.
        story.StepSeconds(1.2);
        EXPECT_EQ(story.Line(), "嗯。");
        EXPECT_EQ(story.dialogue->CurrentSpeakerName(), "同学");
    }
}

TEST(GalgameControllerTest, WithSkippableEndingsAnAdvanceKeyTakesTheEndingCardStraightToItsHold) {
    for (bool skippable : {false, true}) {
        SCOPED_TRACE(skippable ? "skippable" : "as it was");
        SceneList scenes;
        StoryScene story("旁白: 终于\n@endingcard 完结 1 Map");
        // The current config is copied and the switch set on the copy, so other settings stay as
        // they were and the old object is left alone. It is swapped in while the first line shows,
        // ahead of the ending card.
        auto config = std::make_shared<GalgameConfig>(*story.controller->config);
        config->skippableOpeningsAndEndings = skippable;
        story.controller->config = config;
        FinishLine(story);
        story.ClickBox();
        ASSERT_TRUE(story.stage->IsEndingCardRunning());
        story.scene.Events().KeyDown(Engine::Key::Space);
        // Chosen to tell the two rounds apart: it exceeds the one-second hold, but it is too short
        // for a card that also plays its fades, which takes more than 2 seconds with the same
        // hold.
        story.StepSeconds(1.2f);
        // Hurried, the fades are over at once and the one-second hold has passed; otherwise they still run.
        EXPECT_EQ(scenes.Active(), skippable ? "Map" : "");
    }
}
