#include "Engine/Backend/Sdl/FramePacer.h"

#include <algorithm>

namespace Engine::Sdl {

double FramePacer::StepSeconds(double secondsSinceLastFrame, bool afterWaiting, double slept) {
    // After a wait for input nothing was moving, so the time spent waiting is not the game's time.
    if (afterWaiting) return FrameSeconds;
    return std::clamp(secondsSinceLastFrame, 0.0, MaxStepSeconds + std::max(0.0, slept));
}

double FramePacer::DeadlineSleepSeconds(double untilNextChange) {
    // At most a second at a time, so a window never looks hung to the desktop.
    const double sleep = std::min(untilNextChange, 1.0) - FrameSeconds;
    return sleep >= 2 * FrameSeconds ? sleep : 0;
}

double FramePacer::SleepSeconds(double frameSeconds) {
    return std::max(0.0, FrameSeconds - frameSeconds);
}

}  // namespace Engine::Sdl
