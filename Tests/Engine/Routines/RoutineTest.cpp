/*
 * Drives coroutine routines by hand: a component starts them, and a test steps a world frame by
 * frame. The routines append strings to their owner's event list, so the tests read order from
 * that list and timing from the world's clock. Starting a routine runs it up to its first wait,
 * and later parts run inside World::Step. A World has to be alive before nodes are created,
 * because Node::Create is not told which world to use.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/World.h"

using namespace Engine;

namespace {

// Has no exact binary form, so thirty of these added up need not equal 0.5. The first row of the
// delay table relies on the wait tolerating that.
constexpr double Frame = 1.0 / 60;

class Owner : public Component {
public:
    std::vector<std::string> events;

    // The note is taken by value so that it lives in the coroutine frame. A reference to the
    // caller's temporary would dangle after the wait.
    Routine WaitThenNote(double seconds, std::string note) {
        events.push_back("began");
        co_await WaitSeconds{seconds};
        events.push_back(note);
    }

    // Suspends once per count, so it ends that many steps after its start: with 3, the start notes
    // "frame 0", two steps note "frame 1" and "frame 2", and the third step notes "frames done".
    // With 0 it ends without suspending.
    Routine Frames(int count) {
        for (int i = 0; i < count; ++i) {
            events.push_back("frame " + std::to_string(i));
            co_await NextFrame{};
        }
        events.push_back("frames done");
    }

    Routine Outer() {
        events.push_back("outer start");
        co_await WaitThenNote(0.1, "inner done");
        events.push_back("outer after inner");
        co_await Frames(1);
        events.push_back("outer done");
    }

    // Takes a pointer because the handle gets its value only when StartRoutine returns, after this
    // coroutine object may already exist. The handle must stay alive until the stop below has read
    // it.
    Routine StopsItself(RoutineHandle* self) {
        events.push_back("before stop");
        // The routine is executing at this point, so the stop cannot cut it off here; it takes
        // effect at the next await.
        StopRoutine(*self);
        events.push_back("still in the step");
        co_await NextFrame{};
        events.push_back("never");
    }

    // A local whose destructor notes that the routine's frame was destroyed.
    struct Guard {
        // Borrowed from the owner. The list must outlive the coroutine frame, since the destructor
        // writes to it.
        std::vector<std::string>* events;
        ~Guard() { events->push_back("frame destroyed"); }
    };

    Routine Guarded() {
        Guard guard{&events};
        // Longer than the tests here step, so the guard goes away through a stop and not through a
        // normal end.
        co_await WaitSeconds{10};
        events.push_back("never");
    }

    Routine Throws() {
        // Suspending first makes the exception leave from a resumption inside World::Step instead
        // of from the starting call.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so the world exists by the time the node is
    // created.
    RoutineTest() { owner = Node::Create("Owner")->AddComponent<Owner>(); }

    // Steps frames until `events` grows past `count`; returns the frame count at which it did.
    std::uint64_t StepUntilEvent(std::size_t count, int limit = 1000) {
        // The limit keeps a routine that never resumes from hanging the test. With a count of 2
        // and two events present, it steps until a third appears.
        for (int i = 0; i < limit && owner->events.size() <= count; ++i) world.Step(Frame);
        return world.GetClock().FrameCount();
    }

    World world;
    Owner* owner = nullptr;
};

}  // namespace

TEST_F(RoutineTest, FirstStepRunsInsideTheStartingCall) {
    RoutineHandle handle = owner->StartRoutine(owner->WaitThenNote(0.5, "end"));
    EXPECT_EQ(owner->events, (std::vector<std::string>{"began"}));
    EXPECT_TRUE(owner->IsRoutineRunning(handle));
    EXPECT_EQ(world.RunningRoutineCount(), 1u);

    // A routine that never waits is over when the call returns.
    RoutineHandle quick = owner->StartRoutine(owner->Frames(0));
    EXPECT_EQ(owner->events.back(), "frames done");
    EXPECT_FALSE(owner->IsRoutineRunning(quick));
    EXPECT_EQ(world.RunningRoutineCount(), 1u);
}

TEST_F(RoutineTest, WaitEndsAtTheFirstStepAtOrAfterItsDelay) {
    struct Case {
        double delay;
        double frame;
        std::uint64_t endFrame;
    };
    const Case cases[] = {
        {0.5, 1.0 / 60, 30},    // exactly on a frame boundary despite rounding in the summed time
        {0.225, 1.0 / 60, 14},  // 13.5 frames: the first frame after the delay
        {0.45, 0.1, 5},         // 0.5 is the first step at or after 0.45
        {0.01, 1.0 / 60, 1},    // shorter than a frame: the next frame
        {0, 1.0 / 60, 1},       // no delay: still the next frame, never the current one
        {-1, 1.0 / 60, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        // A separate world per case gives each its own clock. The node created next has to land in
        // this world, or stepping it would not resume the routine.
        World local;
        Owner* waiting = Node::Create("W")->AddComponent<Owner>();
        const std::uint64_t startFrame = local.GetClock().FrameCount();
        waiting->StartRoutine(waiting->WaitThenNote(c.delay, "end"));
        // Zero stands for "not ended yet", which works because the smallest expected value is 1. A
        // wait that never ends leaves it at zero and fails the check.
        std::uint64_t endFrame = 0;
        for (int i = 0; i < 100 && endFrame == 0; ++i) {
            local.Step(c.frame);
            if (waiting->events.size() == 2) endFrame = local.GetClock().FrameCount() - startFrame;
        }
        EXPECT_EQ(endFrame, c.endFrame);
    }
}

TEST_F(RoutineTest, WaitCountsFromTheFrameInWhichItStarted) {
    // Brings the clock to 0.6 before the start. A wait measured from time zero would already end
    // at 0.9 and fail the size check below.
    world.Step(0.3);
    world.Step(0.3);
    owner->StartRoutine(owner->WaitThenNote(0.5, "end"));
    world.Step(0.3);
    EXPECT_EQ(owner->events.size(), 1u);
    world.Step(0.3);  // 1.2 >= 0.6 + 0.5
    EXPECT_EQ(owner->events.back(), "end");
}

TEST_F(RoutineTest, NextFrameResumesOncePerStep) {
    owner->StartRoutine(owner->Frames(3));
    EXPECT_EQ(owner->events, (std::vector<std::string>{"frame 0"}));
    world.Step(Frame);
    EXPECT_EQ(owner->events.back(), "frame 1");
    world.Step(Frame);
    world.Step(Frame);
    EXPECT_EQ(owner->events.back(), "frames done");
    EXPECT_EQ(world.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, AwaitingAnotherRoutineRunsItToItsEndFirst) {
    owner->StartRoutine(owner->Outer());
    // The child's first step runs inside the await, inside the starting call.
    EXPECT_EQ(owner->events, (std::vector<std::string>{"outer start", "began"}));
    // The step that adds the third event adds two more, because no wait lies between the end of
    // the inner routine and "frame 0".
    StepUntilEvent(2);
    EXPECT_EQ(owner->events, (std::vector<std::string>{"outer start", "began", "inner done",
                                                       "outer after inner", "frame 0"}));
    EXPECT_EQ(world.GetClock().FrameCount(), 6u);  // 0.1 s at 60 frames a second
    world.Step(Frame);
    EXPECT_EQ(owner->events.back(), "outer done");
    EXPECT_EQ(world.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, StoppingByHandleDestroysTheFramesAtOnce) {
    RoutineHandle handle = owner->StartRoutine(owner->Guarded());
    RoutineHandle other = owner->StartRoutine(owner->Frames(100));
    owner->StopRoutine(handle);
    EXPECT_EQ(owner->events.back(), "frame destroyed");
    EXPECT_FALSE(owner->IsRoutineRunning(handle));
    EXPECT_TRUE(owner->IsRoutineRunning(other));
    // Stopping again, or with an empty handle, does nothing.
    owner->StopRoutine(handle);
    owner->StopRoutine({});
    EXPECT_EQ(world.RunningRoutineCount(), 1u);
}

TEST_F(RoutineTest, StoppingItselfEndsTheRoutineAtItsNextAwait) {
    // Declared apart from the assignment so that its address can be passed to the routine first.
    RoutineHandle handle;
    // The lambda takes its pointers as parameters, which are kept in the coroutine frame. Captures
    // would be lost with the temporary lambda object once this statement ends.
    handle = owner->StartRoutine([](Owner* self, RoutineHandle* h) -> Routine {
        // By the next frame StartRoutine has returned and the handle is filled in.
        co_await NextFrame{};
        co_await self->StopsItself(h);
    }(owner, &handle));
    world.Step(Frame);
    EXPECT_EQ(owner->events, (std::vector<std::string>{"before stop", "still in the step"}));
    EXPECT_FALSE(owner->IsRoutineRunning(handle));
    for (int i = 0; i < 3; ++i) world.Step(Frame);
    EXPECT_EQ(owner->events.size(), 2u);
}

TEST_F(RoutineTest, OwnerDisabledOrDestroyedMidWaitStopsItsRoutines) {
    Owner* second = Node::Create("Second")->AddComponent<Owner>();
    owner->StartRoutine(owner->Guarded());
    second->StartRoutine(second->Guarded());
    // Due after three frames, so the ten steps after reactivation would show "end" if the wait had
    // survived.
    owner->StartRoutine(owner->WaitThenNote(0.05, "end"));
    world.Step(Frame);

    owner->GetNode().SetActive(false);
    EXPECT_EQ(owner->events.back(), "frame destroyed");
    EXPECT_EQ(world.RunningRoutineCount(), 1u);
    owner->GetNode().SetActive(true);
    for (int i = 0; i < 10; ++i) world.Step(Frame);
    EXPECT_EQ(owner->events, (std::vector<std::string>{"began", "frame destroyed"}));  // no "end"

    // Destruction waits for the end of the frame, so a step is needed before the count drops.
    Destroy(&second->GetNode());
    world.Step(Frame);
    EXPECT_EQ(world.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, InactiveOwnerStartsNothing) {
    LogCapture log;
    owner->SetEnabled(false);
    // Calling the coroutine does not run its body: "began" is its first statement, yet the list
    // stays empty when the start is refused.
    RoutineHandle handle = owner->StartRoutine(owner->WaitThenNote(0.1, "end"));
    EXPECT_FALSE(handle);
    EXPECT_TRUE(owner->events.empty());
    EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEnds) {
    LogCapture log;
    owner->StartRoutine(owner->Throws());
    world.Step(Frame);
    EXPECT_EQ(world.RunningRoutineCount(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "A timed routine failed: boom"));
}

TEST_F(RoutineTest, RoutinesStartedDuringResumptionWaitForALaterFrame) {
    // A routine that starts another each frame; each new one must not be resumed in the frame it started.
    int started = 0;
    int resumedInStartFrame = 0;
    // A lambda cannot name itself, so it receives itself as a parameter. The routines hold
    // references to it and to the counters, so these must outlive them.
    auto spawn = [&](auto& self) -> Routine {
        const auto frame = world.GetClock().FrameCount();
        ++started;
        if (started < 5) owner->StartRoutine(self(self));
        co_await NextFrame{};
        if (world.GetClock().FrameCount() == frame) ++resumedInStartFrame;
    };
    owner->StartRoutine(spawn(spawn));
    for (int i = 0; i < 3; ++i) world.Step(Frame);
    EXPECT_EQ(started, 5);
    EXPECT_EQ(resumedInStartFrame, 0);
}

TEST_F(RoutineTest, TheSchedulerTellsHowLongNothingIsDue) {
    EXPECT_EQ(world.SecondsUntilNextRoutine(), std::numeric_limits<double>::infinity());
    owner->StartRoutine(owner->WaitThenNote(1.0, "late"));
    owner->StartRoutine(owner->Outer());  // waits 0.1 s inside the routine it awaits
    EXPECT_NEAR(world.SecondsUntilNextRoutine(), 0.1, 1e-5);
    world.Step(0.04);
    EXPECT_NEAR(world.SecondsUntilNextRoutine(), 0.06, 1e-5);
    // Once the inner wait is over, the outer routine waits frame by frame: something may change every frame.
    StepUntilEvent(owner->events.size());
    EXPECT_EQ(world.SecondsUntilNextRoutine(), 0);
    for (int i = 0; i < 5; ++i) world.Step(Frame);
    EXPECT_EQ(owner->events.back(), "outer done");
    // About 0.04 + 9/60 = 0.19 s have passed: four frames to end the inner wait and five more.
    // Roughly 0.81 s of the one-second wait remain.
    EXPECT_GT(world.SecondsUntilNextRoutine(), 0.8);
    EXPECT_LT(world.SecondsUntilNextRoutine(), 1.0);
}
