/*
 * Keeps one heap record per started routine and steps it from await to await. A step resumes the
 * record's innermost frame, and the awaits reached there write back the next wait, which is tested
 * against the clock on later passes. Ending has two stages: the frames are destroyed first, while
 * the record stays in the list until the pass over due routines compacts it, so indexes hold
 * during that pass.
 */
#include "Engine/Routines/RoutineScheduler.h"

#include <algorithm>
#include <limits>

#include "Engine/Core/Verify.h"

namespace Engine {

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineHandle RoutineScheduler::Start(const void* owner, Routine routine) {
    if (routine.IsDone()) return {};
    auto task = std::make_unique<RoutineTask>();
    task->scheduler = this;
    task->id = ++lastId;
    task->owner = owner;
    task->root = std::move(routine);
    task->leaf = task->root.handle;
    // Must be set before the first step, because the awaiters find the record through the promise.
    task->root.handle.promise().task = task.get();
    RoutineTask& started = *task;
    tasks.push_back(std::move(task));
    Resume(started);
    return {started.id};
}

RoutineTask* RoutineScheduler::Find(RoutineHandle handle) const {
    if (!handle) return nullptr;
    for (const auto& task : tasks) {
        if (task->id == handle.id) return task->finished ? nullptr : task.get();
    }
    return nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (RoutineTask* task = Find(handle)) Stop(*task);
}

void RoutineScheduler::StopAll(const void* owner) {
    const std::size_t count = tasks.size();
    // Destructors run by a stop may append routines; the count taken beforehand leaves those
    // alone.
    for (std::size_t i = 0; i < count && i < tasks.size(); ++i) {
        RoutineTask& task = *tasks[i];
        if (!task.finished && task.owner == owner) Stop(task);
    }
}

void RoutineScheduler::StopAll() {
    // Destroying a frame can start or stop other routines; go on until none is left.
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        if (!tasks[i]->finished) Stop(*tasks[i]);
    }
}

void RoutineScheduler::Stop(RoutineTask& task) {
    if (task.finished) return;
    // A frame cannot be destroyed while it executes, so the request is only noted and Resume acts
    // on it once control returns.
    if (task.running) {
        task.stopRequested = true;
        return;
    }
    Finish(task);
}

void RoutineScheduler::Finish(RoutineTask& task) {
    // A routine that ran to its end is already marked finished but still holds its frames, so only
    // an empty root means there is nothing left to do. Moving the root out before destruction
    // makes a nested call return here.
    if (task.finished && task.root.handle == nullptr) return;
    if (!task.finished) task.finished = true;
    ++finishedCount;
    task.leaf = {};
    // Destroying the frames runs the destructors of their locals, which may use this scheduler.
    Routine frames = std::move(task.root);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return Find(handle) != nullptr;
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(tasks.begin(), tasks.end(), [](const auto& task) { return !task->finished; }));
}

std::size_t RoutineScheduler::RunningCount(const void* owner) const {
    return static_cast<std::size_t>(std::count_if(tasks.begin(), tasks.end(), [owner](const auto& task) {
        return !task->finished && task->owner == owner;
    }));
}

bool RoutineScheduler::IsDue(const RoutineTask& task) const {
    if (task.finished || task.running || task.stopRequested) return false;
    // Keeps even a tiny wait from ending in its own frame: a wait of 0.0000005 s has a wake time
    // already past, yet an await in frame 30 resumes in frame 31 at the earliest.
    if (clock.FrameCount() <= task.waitFrame) return false;
    switch (task.wait) {
        case RoutineTask::Wait::Frame:
            return true;
        case RoutineTask::Wait::Time:
            return clock.Time() >= task.wakeTime;
        case RoutineTask::Wait::None:
            return false;
    }
    return false;
}

void RoutineScheduler::Resume(RoutineTask& task) {
    ENGINE_VERIFY(task.leaf);  // a task that is not finished always has a frame to resume
    task.wait = RoutineTask::Wait::None;
    task.running = true;
    task.leaf.resume();
    task.running = false;
    // Covers both a routine that reached its end and one stopped during this step.
    if (task.finished || task.stopRequested) Finish(task);
}

void RoutineScheduler::ResumeDue() {
    const std::size_t count = tasks.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The reference outlives growth of the list, since the list holds pointers and the records
        // themselves do not move.
        RoutineTask& task = *tasks[i];
        if (IsDue(task)) Resume(task);
    }
    Compact();
}

double RoutineScheduler::SecondsUntilNextDue() const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& task : tasks) {
        if (task->finished || task->stopRequested) continue;
        if (task->running || task->wait != RoutineTask::Wait::Time) return 0;
        // At time 2.0, wake times 2.5 and 3.0 give 0.5; an overdue one counts as 0.
        soonest = std::min(soonest, std::max(0.0, task->wakeTime - clock.Time()));
    }
    return soonest;
}

void RoutineScheduler::Compact() {
    if (finishedCount == 0) return;
    // A record whose frames are not yet released stays, and is counted again below for the next
    // pass.
    std::erase_if(tasks, [](const auto& task) {
        return task->finished && !task->running && task->root.handle == nullptr;
    });
    finishedCount = 0;
    for (const auto& task : tasks) {
        if (task->finished) ++finishedCount;
    }
}

}  // namespace Engine
