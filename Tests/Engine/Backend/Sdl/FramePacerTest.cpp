#include <gtest/gtest.h>

#include "Engine/Backend/Sdl/FramePacer.h"

using namespace Engine::Sdl;

TEST(FramePacerTest, WaitsForInputOnlyAfterTwoStillFrames) {
    FramePacer pacer;
    EXPECT_FALSE(pacer.ShouldWaitForInput());
    pacer.FrameDrawn(true, false);  // a click
    EXPECT_FALSE(pacer.ShouldWaitForInput());
    pacer.FrameDrawn(false, false);  // what the click started shows
    EXPECT_FALSE(pacer.ShouldWaitForInput());
    pacer.FrameDrawn(false, false);
    EXPECT_TRUE(pacer.ShouldWaitForInput());
    pacer.Woken();
    EXPECT_FALSE(pacer.ShouldWaitForInput());
    // A running routine keeps frames coming without input.
    for (int i = 0; i < 5; ++i) pacer.FrameDrawn(false, true);
    EXPECT_FALSE(pacer.ShouldWaitForInput());
}

TEST(FramePacerTest, StepsFollowTheClockButNeverJump) {
    EXPECT_DOUBLE_EQ(FramePacer::StepSeconds(0.016, false), 0.016);
    EXPECT_DOUBLE_EQ(FramePacer::StepSeconds(3.0, false), FramePacer::MaxStepSeconds);  // a stalled frame
    EXPECT_DOUBLE_EQ(FramePacer::StepSeconds(3.0, true), FramePacer::FrameSeconds);     // after idling
    EXPECT_DOUBLE_EQ(FramePacer::StepSeconds(-1, false), 0);
    EXPECT_NEAR(FramePacer::SleepSeconds(0.006), FramePacer::FrameSeconds - 0.006, 1e-12);
    EXPECT_DOUBLE_EQ(FramePacer::SleepSeconds(0.05), 0);
}

TEST(FramePacerTest, SleepsThroughFramesInWhichNothingIsDue) {
    // Less than two frames away: no sleep; further: up to a frame before the deadline, a second at most.
    EXPECT_DOUBLE_EQ(FramePacer::DeadlineSleepSeconds(0), 0);
    EXPECT_DOUBLE_EQ(FramePacer::DeadlineSleepSeconds(2.5 * FramePacer::FrameSeconds), 0);
    EXPECT_NEAR(FramePacer::DeadlineSleepSeconds(0.5), 0.5 - FramePacer::FrameSeconds, 1e-12);
    EXPECT_NEAR(FramePacer::DeadlineSleepSeconds(30), 1 - FramePacer::FrameSeconds, 1e-12);
    // The time slept for a deadline passes for the game too, so the deadline is reached.
    EXPECT_DOUBLE_EQ(FramePacer::StepSeconds(0.95, false, 0.93), 0.95);
    EXPECT_DOUBLE_EQ(FramePacer::StepSeconds(0.95, false), FramePacer::MaxStepSeconds);
}
