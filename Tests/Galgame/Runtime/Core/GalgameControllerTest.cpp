#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Galgame/Runtime/Core/StoryScene.h"

using namespace GalgameFramework;
using TestSupport::StoryScene;
using Strings = std::vector<std::string>;

TEST(GalgameControllerTest, TheFirstClickOnATypingLineCompletesItAndTheSecondMovesOn) {
    StoryScene story("林晓: 你也没带伞吗？我等了很久。\n同学: 嗯。");
    EXPECT_EQ(story.Line(), "你也没带伞吗？我等了很久。");
    EXPECT_TRUE(story.Typing());
    EXPECT_EQ(story.body->text, "你");

    story.ClickBox();
    EXPECT_FALSE(story.Typing());
    EXPECT_EQ(story.body->text, "你也没带伞吗？我等了很久。");
    EXPECT_EQ(story.controller->CurrentCommandIndex(), 0);

    story.ClickBox();
    EXPECT_EQ(story.Line(), "嗯。");
    ASSERT_EQ(story.controller->State().History().size(), 2u);
    EXPECT_EQ(story.controller->State().History()[1].speaker, "同学");
}

// Scripts that run without the player, and where they stop: the line then shown, the warnings logged.
TEST(GalgameControllerTest, FlowCommandsRunUntilALineWaits) {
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
        EXPECT_EQ(story.Errors(), Strings{});
    }
}

TEST(GalgameControllerTest, StatusCommandsFillTheStatusTexts) {
    StoryScene story("@objective 找到钥匙\n@progress 1/3\n旁白: 开始");
    EXPECT_EQ(story.objective->text, "目标：找到钥匙");
    EXPECT_EQ(story.progress->text, "1/3");
}

TEST(GalgameControllerTest, AScriptWithoutAnEndRunsOffItsLastLineQuietly) {
    StoryScene story("旁白: last");
    story.ClickBox();  // completes the typing
    story.ClickBox();
    EXPECT_EQ(story.controller->CurrentCommandIndex(), 1);
    EXPECT_FALSE(story.controller->IsStoryEnded());
    story.ClickBox();
    EXPECT_EQ(story.controller->CurrentCommandIndex(), 2);
    EXPECT_TRUE(story.Warnings().empty());
    EXPECT_TRUE(story.Errors().empty());
}

TEST(GalgameControllerTest, ALoopWithoutAWaitStopsAfterTheGuardOncePerRun) {
    StoryScene story("# loop\n@set n 1\n@jump loop");
    const Strings loopError{"Galgame runner stopped because the script may contain an infinite command loop."};
    EXPECT_EQ(story.Errors(), loopError);
    EXPECT_EQ(story.controller->CurrentCommandIndex(), 1);  // 10000 commands: 3333 rounds and one label

    // The story stands still until the player acts; an advance runs it again with a fresh count.
    story.scene.Log().Clear();
    story.ClickBox();
    EXPECT_EQ(story.Errors(), loopError);
}

TEST(GalgameControllerTest, TheEndMarkShowsAndLaterClicksDoNothing) {
    StoryScene story("林晓: 再见。\n@end\n旁白: never");
    story.ClickBox();
    story.ClickBox();
    EXPECT_EQ(story.Line(), "完");
    EXPECT_EQ(story.dialogue->CurrentSpeakerName(), "");
    EXPECT_FALSE(story.Typing());  // shown whole at once
    EXPECT_TRUE(story.controller->IsStoryEnded());
    const int index = story.controller->CurrentCommandIndex();
    story.ClickBox();
    story.ClickBox();
    EXPECT_EQ(story.controller->CurrentCommandIndex(), index);
    EXPECT_EQ(story.Line(), "完");
}
