/*
 * Passes control between the nested frames of a started routine and its scheduler. Time and frame
 * awaits record in the shared task which frame to resume and what it waits for, then suspend back
 * to the scheduler; awaiting a child, or ending one, jumps straight to the other frame within the
 * same step.
 */
#include "Engine/Routines/Routine.h"

#include <exception>

#include "Engine/Core/Log.h"
#include "Engine/Routines/RoutineScheduler.h"

namespace Engine {

namespace {

// Waits shorter than this are taken as over, so that frames of exactly 1/60 s end a 0.5 s wait at frame 30
// despite rounding in the summed time.
constexpr double TimeTolerance = 1e-6;

}  // namespace

// The ended frame stays suspended here: a child's is destroyed by the awaiter in its parent, a
// root's by the scheduler.
std::coroutine_handle<> RoutineFinalAwaiter::await_suspend(Routine::Handle finished) noexcept {
    RoutinePromise& promise = finished.promise();
    promise.finished = true;
    RoutineTask* task = promise.task;
    if (promise.continuation) {
        if (task != nullptr) task->leaf = promise.continuation;
        return promise.continuation;
    }
    if (task != nullptr) task->finished = true;
    return std::noop_coroutine();
}

void RoutineTimeAwaiter::await_suspend(Routine::Handle waiting) const noexcept {
    RoutineTask* task = waiting.promise().task;
    if (task == nullptr) return;
    const Clock& clock = task->scheduler->GetClock();
    task->leaf = waiting;
    task->waitFrame = clock.FrameCount();
    if (wait.seconds > 0) {
        task->wait = RoutineTask::Wait::Time;
        // Awaiting 0.5 s at time 2.0 gives a wake time of 2.499999.
        task->wakeTime = clock.Time() + wait.seconds - TimeTolerance;
    } else {
        task->wait = RoutineTask::Wait::Frame;
    }
}

void RoutineFrameAwaiter::await_suspend(Routine::Handle waiting) const noexcept {
    RoutineTask* task = waiting.promise().task;
    if (task == nullptr) return;
    task->leaf = waiting;
    task->waitFrame = task->scheduler->GetClock().FrameCount();
    task->wait = RoutineTask::Wait::Frame;
}

std::coroutine_handle<> RoutineChildAwaiter::await_suspend(Routine::Handle parent) noexcept {
    RoutineTask* task = parent.promise().task;
    // A stopped routine must not begin a child; the no-op handle returns control to the scheduler,
    // which then destroys the frames.
    if (task != nullptr && task->stopRequested) return std::noop_coroutine();
    RoutinePromise& childPromise = child.handle.promise();
    childPromise.task = task;
    childPromise.continuation = parent;
    if (task != nullptr) {
        task->leaf = child.handle;
        task->wait = RoutineTask::Wait::None;
    }
    return child.handle;
}

// Returning normally takes the coroutine to its final suspend, so an awaiting parent resumes as
// after a normal end.
void RoutinePromise::unhandled_exception() const noexcept {
    try {
        throw;
    } catch (const std::exception& exception) {
        Log::Error(std::string("A timed routine failed: ") + exception.what());
    } catch (...) {
        Log::Error("A timed routine failed.");
    }
}

}  // namespace Engine
