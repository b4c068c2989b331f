#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Routines/Clock.h"
#include "Engine/Routines/Routine.h"

namespace Engine {

// Runs started routines: the first step inside `Start`, later steps when the frame loop calls `ResumeDue`
// once per frame. Owners are opaque here; the component that starts a routine stops it when it is disabled.
//
// Stopping a routine that is not running destroys its frames at once. A routine that stops itself (or whose
// owner it disables) goes on to its next await, where it ends.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine's first step now. Returns its handle (also when that step already ended it).
    RoutineHandle Start(const void* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const void* owner);
    void StopAll();

    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const;
    std::size_t RunningCount(const void* owner) const;

    // Resumes, in start order, every routine whose wait is over; routines started meanwhile wait for a later
    // frame.
    void ResumeDue();

    // Clock seconds until the next routine is due: 0 when one waits for the next frame (or is due now),
    // infinity when none runs. Lets a window sleep through frames in which nothing can change.
    double SecondsUntilNextDue() const;

    const Clock& GetClock() const { return clock; }

private:
    RoutineTask* Find(RoutineHandle handle) const;
    bool IsDue(const RoutineTask& task) const;
    void Resume(RoutineTask& task);
    void Stop(RoutineTask& task);
    void Finish(RoutineTask& task);
    void Compact();

    const Clock& clock;
    std::vector<std::unique_ptr<RoutineTask>> tasks;
    std::uint64_t lastId = 0;
    std::size_t finishedCount = 0;
};

}  // namespace Engine
