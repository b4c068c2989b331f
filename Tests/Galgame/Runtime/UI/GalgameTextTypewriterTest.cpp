#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Engine/UI/Text.h"
#include "Galgame/Runtime/UI/GalgameTextTypewriter.h"
#include "Galgame/Runtime/UI/ViewTestScene.h"

using namespace GalgameFramework;

namespace {

class TypingOwner : public Engine::Component {};

struct Shown {
    std::string text;
    bool typing = false;
    bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& shown, std::ostream* out) {
    *out << "\"" << shown.text << "\"" << (shown.typing ? " typing" : " idle");
}

class GalgameTextTypewriterTest : public ::testing::Test {
protected:
    TestSupport::ViewTestScene scene;
    Engine::Node* node = Engine::Node::Create("Owner", scene.Canvas());
    TypingOwner* owner = node->AddComponent<TypingOwner>();
    Engine::Text* target = Engine::Node::Create("Body", node)->AddComponent<Engine::Text>();
    GalgameTextTypewriter typewriter;

    Shown Now() const { return {target->text, typewriter.IsTyping()}; }

    // What the target shows right after Start and then after each of `frames` 1/60 s frames.
    std::vector<Shown> Trace(int frames) {
        std::vector<Shown> trace{Now()};
        for (int i = 0; i < frames; ++i) {
            scene.Step();
            trace.push_back(Now());
        }
        return trace;
    }
};

// The frame (1/60 s each) at which each state begins, expanded into one entry per frame.
std::vector<Shown> Timeline(std::initializer_list<std::pair<int, Shown>> changes, int frames) {
    std::vector<Shown> expected;
    auto next = changes.begin();
    Shown current;
    for (int frame = 0; frame <= frames; ++frame) {
        while (next != changes.end() && next->first <= frame) current = (next++)->second;
        expected.push_back(current);
    }
    return expected;
}

TEST_F(GalgameTextTypewriterTest, RevealsOneCharacterPerDelayAndStaysTypingOneDelayAfterTheLastOne) {
    typewriter.Start(owner, target, "你好", 10);
    // Delay 0.1 s = 6 frames: "你" at once, "你好" at 0.1 s, idle at 0.2 s.
    EXPECT_EQ(Trace(14), Timeline({{0, {"你", true}}, {6, {"你好", true}}, {12, {"你好", false}}}, 14));
    EXPECT_EQ(scene.World().RunningRoutineCount(), 0u);
}

TEST_F(GalgameTextTypewriterTest, EachLetterShowsOnTheFirstFrameAtOrAfterItsTime) {
    // Letter k is due (k - 1) delays after the start, rounded up to a frame; the rounding never adds up, so
    // 45 letters a second at 60 frames a second types at 45, not at the 30 of two frames per letter.
    typewriter.Start(owner, target, "abc", 45);
    EXPECT_EQ(Trace(5),
              Timeline({{0, {"a", true}}, {2, {"ab", true}}, {3, {"abc", true}}, {4, {"abc", false}}}, 5));

    // Fast mode is quicker than the frames: every letter that has come due shows.
    typewriter.Start(owner, target, "abcd", 90);
    EXPECT_EQ(Trace(4),
              Timeline({{0, {"a", true}}, {1, {"ab", true}}, {2, {"abcd", true}}, {3, {"abcd", false}}}, 4));
}

TEST_F(GalgameTextTypewriterTest, NoLineEndsShortAtAnySpeedOrFrameTime) {
    // While typing, every letter that has come due shows; a frame that makes the rest of the line due at
    // once still writes the whole line, shows it while typing (so a click completes it) and ends idle.
    for (float speed : {45.0f, 90.0f}) {
        const double delay = 1.0 / speed;
        for (double frame : {1.0 / 60.0, 1.0 / 30.0, 0.04}) {
            for (std::size_t length = 1; length <= 12; ++length) {
                std::string line;
                for (std::size_t i = 0; i < length; ++i) line += "字";
                typewriter.Start(owner, target, line, speed);
                const std::string where = std::to_string(speed) + " letters/s, frame " +
                                          std::to_string(frame) + ", " + std::to_string(length) + " letters";
                bool wholeWhileTyping = false;
                double elapsed = 0;
                for (int step = 0; step < 200 && typewriter.IsTyping(); ++step) {
                    const auto due = static_cast<std::size_t>(std::floor(elapsed / delay + 1e-6)) + 1;
                    ASSERT_EQ(target->text.size() / 3, std::min(length, due)) << where << " at " << elapsed;
                    wholeWhileTyping = wholeWhileTyping || target->text == line;
                    scene.World().Step(frame);
                    elapsed += frame;
                }
                EXPECT_FALSE(typewriter.IsTyping()) << where;
                EXPECT_EQ(target->text, line) << where;
                EXPECT_TRUE(wholeWhileTyping) << where;
                EXPECT_GE(elapsed + 1e-6, static_cast<double>(length) * delay) << where;
            }
        }
    }
}

TEST_F(GalgameTextTypewriterTest, EveryCharacterCostsTheSameDelayMarkupAndWhiteSpaceIncluded) {
    typewriter.Start(owner, target, "<b> \n", 60);
    EXPECT_EQ(
        Trace(5),
        (std::vector<Shown>{
            {"<", true}, {"<b", true}, {"<b>", true}, {"<b> ", true}, {"<b> \n", true}, {"<b> \n", false}}));
}

TEST_F(GalgameTextTypewriterTest, SpeedsBelowOneLetterPerSecondTypeOneLetterPerSecond) {
    typewriter.Start(owner, target, "甲乙", 0.5f);
    EXPECT_EQ(Trace(120), Timeline({{0, {"甲", true}}, {60, {"甲乙", true}}, {120, {"甲乙", false}}}, 120));
}

TEST_F(GalgameTextTypewriterTest, ZeroOrNegativeSpeedShowsTheWholeLineAtOnce) {
    for (float speed : {0.0f, -5.0f}) {
        target->text = "old";
        typewriter.Start(owner, target, "整句话", speed);
        EXPECT_EQ(Now(), (Shown{"整句话", false})) << speed;
        EXPECT_EQ(scene.World().RunningRoutineCount(), 0u) << speed;
    }
}

TEST_F(GalgameTextTypewriterTest, EmptyLineClearsTheTargetAndEndsAtOnce) {
    target->text = "old";
    typewriter.Start(owner, target, "", 30);
    EXPECT_EQ(Now(), (Shown{"", false}));
    EXPECT_EQ(scene.World().RunningRoutineCount(), 0u);
}

TEST_F(GalgameTextTypewriterTest, CharactersOutsideTheBasicPlaneAreRevealedWholeInOneStep) {
    // "😀" and "𠀀" take two UTF-16 units each; neither is ever shown by half, and each costs one delay.
    typewriter.Start(owner, target, "a😀𠀀b", 60);
    EXPECT_EQ(Trace(4), (std::vector<Shown>{
                            {"a", true}, {"a😀", true}, {"a😀𠀀", true}, {"a😀𠀀b", true}, {"a😀𠀀b", false}}));
    EXPECT_EQ(GalgameTextTypewriter::RevealSteps("a😀b"), (std::vector<std::size_t>{1, 5, 6}));
}

TEST_F(GalgameTextTypewriterTest, CompleteShowsTheWholeLineAndTheStoppedRoutineNeverWakesAgain) {
    typewriter.Start(owner, target, "一二三四", 10);
    scene.Step(7);
    ASSERT_EQ(Now(), (Shown{"一二", true}));
    typewriter.Complete(owner, target);
    EXPECT_EQ(Now(), (Shown{"一二三四", false}));
    target->text = "changed by someone else";
    scene.Step(60);
    EXPECT_EQ(target->text, "changed by someone else");
    EXPECT_EQ(scene.World().RunningRoutineCount(), 0u);
}

TEST_F(GalgameTextTypewriterTest, StopLeavesThePartlyTypedLine) {
    typewriter.Start(owner, target, "一二三四", 10);
    scene.Step(6);
    typewriter.Stop(owner);
    EXPECT_EQ(Now(), (Shown{"一二", false}));
    scene.Step(60);
    EXPECT_EQ(target->text, "一二");
}

TEST_F(GalgameTextTypewriterTest, StartWhileTypingReplacesTheRunningLine) {
    typewriter.Start(owner, target, "第一句很长", 10);
    scene.Step(13);
    ASSERT_EQ(target->text, "第一句");
    typewriter.Start(owner, target, "新句", 10);
    EXPECT_EQ(Trace(12), Timeline({{0, {"新", true}}, {6, {"新句", true}}, {12, {"新句", false}}}, 12));
    EXPECT_EQ(scene.World().RunningRoutineCount(), 0u);
}

TEST_F(GalgameTextTypewriterTest, WithoutTargetTheTimingStillRuns) {
    typewriter.Start(owner, nullptr, "你好", 10);
    EXPECT_TRUE(typewriter.IsTyping());
    scene.Step(11);
    EXPECT_TRUE(typewriter.IsTyping());
    scene.Step();
    EXPECT_FALSE(typewriter.IsTyping());
    EXPECT_EQ(target->text, "");
}

TEST_F(GalgameTextTypewriterTest, TargetDestroyedWhileTypingIsNoLongerWritten) {
    typewriter.Start(owner, target, "你好吗", 10);
    Engine::Destroy(&target->GetNode());
    scene.Step(18);
    EXPECT_FALSE(typewriter.IsTyping());
}

TEST_F(GalgameTextTypewriterTest, AnOwnerThatCannotRunRoutinesCompletesAtOnce) {
    typewriter.Start(nullptr, target, "没有主人", 10);
    EXPECT_EQ(Now(), (Shown{"没有主人", false}));

    // An inactive owner would refuse the routine; the line must not be lost.
    node->SetActive(false);
    typewriter.Start(owner, target, "主人不在", 10);
    EXPECT_EQ(Now(), (Shown{"主人不在", false}));
    EXPECT_TRUE(scene.Warnings().empty());
}

TEST_F(GalgameTextTypewriterTest, DisablingTheOwnerEndsTheRoutine) {
    typewriter.Start(owner, target, "你好吗", 10);
    node->SetActive(false);
    node->SetActive(true);
    scene.Step(30);
    EXPECT_EQ(target->text, "你");
    typewriter.Complete(owner, target);
    EXPECT_EQ(Now(), (Shown{"你好吗", false}));
}

}  // namespace
