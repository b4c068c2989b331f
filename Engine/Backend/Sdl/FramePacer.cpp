#include "Engine/Backend/Sdl/FramePacer.h"

#include <algorithm>

namespace Engine::Sdl {

double FramePacer::StepSeconds(double secondsSinceLastFrame, bool afterWaiting) {
    // After a wait for input nothing was moving, so the time spent waiting is not the game's time.
    if (afterWaiting) return FrameSeconds;
    return std::clamp(secondsSinceLastFrame, 0.0, MaxStepSeconds);
}

double FramePacer::SleepSeconds(double frameSeconds) {
    return std::max(0.0, FrameSeconds - frameSeconds);
}

}  // namespace Engine::Sdl
