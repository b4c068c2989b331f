#pragma once

#include <cstdint>
#include <utility>

#include "Engine/Core/Coroutine.h"

namespace Engine {

class RoutineScheduler;
struct RoutineTask;

// `co_await WaitSeconds{s}` ends at the first frame step whose time is at or after the time of the await plus
// `s` (always a later frame than the await; 0 or less waits for the next frame).
struct WaitSeconds {
    double seconds = 0;
};

// `co_await NextFrame{}` ends at the next frame step.
struct NextFrame {};

// A timed routine: a coroutine stepped by the frame loop.
//
//     Engine::Routine FadeOverlay(float from, float to, float duration) {
//         float elapsed = 0;
//         while (elapsed < duration) {
//             elapsed += Engine::Time::DeltaTime();
//             SetAlpha(from + (to - from) * std::clamp(elapsed / duration, 0.0f, 1.0f));
//             co_await Engine::NextFrame{};
//         }
//         SetAlpha(to);
//     }
//
//     fadeRoutine = StartRoutine(FadeOverlay(0, 1, 0.225f));   // the first step runs here
//
// A routine does nothing until it is started on a component (`Component::StartRoutine`) or awaited by another
// routine (`co_await Child()`, which runs the child's first step at once and goes on when the child ends).
// Frames of awaited routines belong to the routine that awaits them; stopping a routine ends them all.
// A routine that throws is logged as an error and ends; a routine awaiting it goes on.
// The captures of a lambda coroutine live in the lambda object, not in the frame: write routines as member
// functions or pass what they need as parameters.
struct RoutinePromise;

class [[nodiscard]] Routine {
public:
    using promise_type = RoutinePromise;
    using Handle = std::coroutine_handle<RoutinePromise>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Release();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Release(); }

    // True when there is no coroutine or it has run to its end.
    bool IsDone() const;

private:
    friend struct RoutinePromise;
    friend struct RoutineChildAwaiter;
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : handle(handle) {}
    void Release() {
        if (handle) handle.destroy();
        handle = {};
    }

    Handle handle;
};

struct RoutineFinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Routine::Handle finished) noexcept;
    void await_resume() const noexcept {}
};

struct RoutineTimeAwaiter {
    WaitSeconds wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const noexcept;
    void await_resume() const noexcept {}
};

struct RoutineFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const noexcept;
    void await_resume() const noexcept {}
};

// Awaits a child routine, which it owns (`co_await Child()` or `co_await std::move(child)`).
struct RoutineChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return child.IsDone(); }
    std::coroutine_handle<> await_suspend(Routine::Handle parent) noexcept;
    void await_resume() const noexcept {}
};

struct RoutinePromise {
    RoutineTask* task = nullptr;   // the started routine this frame runs in
    Routine::Handle continuation;  // the routine awaiting this one, if any
    bool finished = false;

    Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    RoutineFinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() const noexcept;

    RoutineTimeAwaiter await_transform(WaitSeconds wait) const noexcept { return {wait}; }
    RoutineFrameAwaiter await_transform(NextFrame) const noexcept { return {}; }
    RoutineChildAwaiter await_transform(Routine&& child) noexcept {
        return RoutineChildAwaiter{std::move(child)};
    }
};

inline bool Routine::IsDone() const {
    return handle == nullptr || handle.promise().finished;
}

// Names a started routine, for stopping it. A default handle names none.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// The scheduler's record of one started routine.
struct RoutineTask {
    enum class Wait { None, Frame, Time };

    RoutineScheduler* scheduler = nullptr;
    std::uint64_t id = 0;
    const void* owner = nullptr;
    Routine root;
    Routine::Handle leaf;  // the innermost frame, the one to resume
    Wait wait = Wait::None;
    double wakeTime = 0;
    std::uint64_t waitFrame = 0;  // frame of the await; the routine resumes in a later frame
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

}  // namespace Engine
